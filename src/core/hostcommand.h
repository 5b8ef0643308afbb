#pragma once

#include <QJsonDocument>
#include <QMap>
#include <QString>
#include <QVector>

#include <optional>

// The host's command object ([{"software": path}, {switches…}], as
// QVeltraHelper::parseCommandLine builds it and the channel carries it as JSON
// text) read once into plain values, for the store, the window and the start-up
// to act on. Every value is looked up as QVeltraHelper::findCommandValue does:
// by its exact key, and a switch counts as given when its value is not null.
struct HostCommand
{
    // The orientation switches, in the order the window applies them.
    enum class Way { Up, Down, Right, Left };

    // A person the command names: the patient or the practitioner.
    struct Record
    {
        std::optional<QString> identifier; // "idpatient", "iddoctor"
        std::optional<QString> name;       // "patient", "doctor": the family name on its own
        // The record's fields the command gives ("PATIENT-Nom" as "Nom"), each
        // as text; a field given as null is not there.
        QMap<QString, QString> fields;
    };

    // An array of the program's entry and at least one more element: only such
    // a command changes the run values or the window. The records and "close"
    // are read whatever the shape.
    bool valid = false;
    bool close = false;
    std::optional<QString> language;    // "lang"
    // way_up, way_down, way_right, way_left as given, in that order: the last holds.
    QVector<Way> ways;
    std::optional<QString> imageFolder; // "image_path"
    // HostModes::Imaging or HostModes::Twain ("twain" wins over "imaging") when
    // either is given.
    std::optional<int> hostMode;
    // The last head switch given, in the order dent, vet, vet_cat, vet_dog,
    // vet_rabbit, as a HeadModes value.
    std::optional<int> headMode;
    bool restart = false;
    std::optional<QString> outputFormat; // "output_format"
    // The parameter file the command names and what its reading had to say
    // (a refused encoding, replaced characters); the note is empty when there
    // was nothing to say.
    QString parameterFile;
    QString parameterFileNote;
    Record patient;      // idpatient, patient, PATIENT-…
    Record practitioner; // iddoctor, doctor, DOCTOR-…

    static HostCommand parse(const QJsonDocument& command);
    // The JSON text the channel carries; text that is no JSON gives an
    // invalid command with nothing in it.
    static HostCommand parse(const QString& json);
};
