/*
 * Finds the value of a key in a parsed host command given as JSON. Within an object only its own
 * keys are looked at; within an array each element is searched in order, nested arrays included.
 * The first non-null value found wins.
 */
#include "qveltrahelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace {

QVariant searchValue(const QJsonValue& value, const QString& key)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const auto it = object.constFind(key);
        return it == object.constEnd() ? QVariant() : it->toVariant();
    }
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            const QVariant found = searchValue(element, key);
            if (!found.isNull())
                return found;
        }
    }
    return QVariant();
}

} // namespace

QVariant QVeltraHelper::findCommandValue(const QJsonDocument& document, const QString& key)
{
    if (document.isArray())
        return searchValue(document.array(), key);
    if (document.isObject())
        return searchValue(document.object(), key);
    // A document that is neither an array nor an object, an empty one for instance, has no value
    // to find.
    return QVariant();
}
