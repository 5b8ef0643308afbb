<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AcquisitionRecovery</name>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="72"/>
        <source>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</source>
        <translation>L&apos;image qui n&apos;a pas pu être enregistrée dans %1 n&apos;a pas pu non plus être conservée dans %2&#xa0;: %3. Elle est perdue.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="74"/>
        <source>The image could not be kept elsewhere either (%1); it is lost.</source>
        <translation>L&apos;image n&apos;a pas pu être conservée ailleurs non plus (%1)&#xa0;; elle est perdue.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="78"/>
        <source>the driver delivered no image</source>
        <translation>le pilote n&apos;a livré aucune image</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="80"/>
        <source>the folder cannot be created</source>
        <translation>le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="116"/>
        <source>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</source>
        <translation>L&apos;image qui n&apos;a pas pu être enregistrée dans %1 est conservée dans %2 (%3)&#xa0;; elle y sera enregistrée avec son fichier d&apos;informations dès que le dossier sera de nouveau accessible en écriture.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="119"/>
        <source>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</source>
        <translation>L&apos;image a été conservée dans %1.
Elle sera enregistrée dans le dossier des images dès que ce dossier sera de nouveau accessible en écriture.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="161"/>
        <source>empty file</source>
        <translation>fichier vide</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="197"/>
        <source>The image kept in %1 could not be stored in %2 yet: %3</source>
        <translation>L&apos;image conservée dans %1 n&apos;a pas encore pu être enregistrée dans %2&#xa0;: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="207"/>
        <source>The image kept in %1 is now stored in %2 as %3.</source>
        <translation>L&apos;image conservée dans %1 est maintenant enregistrée dans %2 sous le nom %3.</translation>
    </message>
</context>
<context>
    <name>AcquisitionWriter</name>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="127"/>
        <source>No free file name could be found in the image folder %1.</source>
        <translation>Aucun nom de fichier libre n&apos;a pu être trouvé dans le dossier des images %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="161"/>
        <source>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</source>
        <translation>L&apos;image %1 n&apos;a pu être enregistrée ni en TIFF (%2) ni en PNG (%3).</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="193"/>
        <source>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</source>
        <translation>
            <numerusform>%n caractère qu&apos;aucun fichier d&apos;informations ne peut contenir (NUL, moitié isolée d&apos;une paire de substitution) a été remplacé par U+FFFD.</numerusform>
            <numerusform>%n caractères qu&apos;aucun fichier d&apos;informations ne peut contenir (NUL, moitié isolée d&apos;une paire de substitution) ont été remplacés par U+FFFD.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="246"/>
        <source>The acquisition information %1 could not be written: %2</source>
        <translation>Les informations d&apos;acquisition %1 n&apos;ont pas pu être écrites&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>DicomSettingsDialog</name>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="38"/>
        <source>DICOM and PACS</source>
        <translation>DICOM et PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="41"/>
        <source>Write a DICOM object of every image</source>
        <translation>Écrire un objet DICOM de chaque image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="51"/>
        <source>Test connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="54"/>
        <source>Stop the test</source>
        <translation>Arrêter le test</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="75"/>
        <source>Own AE title:</source>
        <translation>Titre AE propre :</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="76"/>
        <source>PACS AE title:</source>
        <translation>Titre AE du PACS :</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="77"/>
        <source>PACS host:</source>
        <translation>Hôte du PACS :</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="78"/>
        <source>PACS port:</source>
        <translation>Port du PACS :</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="79"/>
        <source>Without a PACS host the objects are only written beside the other images.</source>
        <translation>Sans hôte PACS, les objets sont seulement écrits à côté des autres images.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="134"/>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="159"/>
        <source>These settings cannot be used: %1</source>
        <translation>Ces réglages ne peuvent pas être utilisés : %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="165"/>
        <source>Testing the connection...</source>
        <translation>Test de la connexion...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>The PACS answers.</source>
        <translation>Le PACS répond.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>Test failed: %1</source>
        <translation>Échec du test&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="187"/>
        <source>The test was stopped before the PACS answered.</source>
        <translation>Le test a été arrêté avant la réponse du PACS.</translation>
    </message>
</context>
<context>
    <name>FlatFieldCapture</name>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="18"/>
        <source>The sensor stopped answering.</source>
        <translation>Le capteur ne répond plus.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="20"/>
        <source>No sensor answers.</source>
        <translation>Aucun capteur ne répond.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="80"/>
        <source>The sensor is no longer connected.</source>
        <translation>Le capteur n&apos;est plus connecté.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="83"/>
        <source>The sensor reported an error.</source>
        <translation>Le capteur a signalé une erreur.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="123"/>
        <source>The sensor delivered an empty image.</source>
        <translation>Le capteur a fourni une image vide.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="134"/>
        <source>The sensor delivered an unusable image: %1</source>
        <translation>Le capteur a fourni une image inutilisable&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>GaugeState</name>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="195"/>
        <source>starting</source>
        <translation>démarrage</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="196"/>
        <source>detecting sensor</source>
        <translation>recherche du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="197"/>
        <source>no sensor</source>
        <translation>aucun capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="198"/>
        <source>images cannot be stored</source>
        <translation>enregistrement impossible</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="199"/>
        <source>sensor found</source>
        <translation>capteur trouvé</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="200"/>
        <source>sensor changed</source>
        <translation>capteur changé</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="201"/>
        <source>setup</source>
        <translation>réglages</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="202"/>
        <source>please wait</source>
        <translation>veuillez patienter</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="203"/>
        <source>sensor error — restarting</source>
        <translation>erreur du capteur — redémarrage</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="204"/>
        <source>sensor not responding</source>
        <translation>le capteur ne répond pas</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="205"/>
        <source>preparing sensor</source>
        <translation>préparation du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="206"/>
        <source>ready — expose</source>
        <translation>prêt — exposez</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="207"/>
        <source>acquiring</source>
        <translation>acquisition</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="208"/>
        <source>storing image</source>
        <translation>enregistrement de l&apos;image</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="209"/>
        <source>image stored</source>
        <translation>image enregistrée</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="210"/>
        <source>image stored — ready</source>
        <translation>image enregistrée — prêt</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="211"/>
        <source>image stored — sensor restarting</source>
        <translation>image enregistrée — redémarrage du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="212"/>
        <source>image stored — no sensor</source>
        <translation>image enregistrée — aucun capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="213"/>
        <source>exposure lost — take it again</source>
        <translation>exposition perdue — à refaire</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Opens the settings of the sensors and of the images.</source>
        <translation>Ouvre les réglages des capteurs et des images.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Close KRIX</source>
        <translation>Fermer KRIX</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Ends the acquisition module.</source>
        <translation>Termine le module d&apos;acquisition.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="192"/>
        <source>Sensor 1</source>
        <translation>Capteur 1</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="193"/>
        <source>Sensor 2</source>
        <translation>Capteur 2</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="194"/>
        <source>Sensor 3</source>
        <translation>Capteur 3</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="195"/>
        <source>Sensor 4</source>
        <translation>Capteur 4</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="196"/>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="197"/>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="198"/>
        <source>Number of images</source>
        <translation>Nombre d&apos;images</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="199"/>
        <source>Last image</source>
        <translation>Dernière image</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="200"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="307"/>
        <source>error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>NEV5WClass</name>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="22"/>
        <source>Setup</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="27"/>
        <location filename="../src/ui/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>PacsOutbox</name>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="774"/>
        <source>another KRIX of this user is sending them</source>
        <translation>un autre KRIX de cet utilisateur les envoie</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="275"/>
        <source>the DICOM library cannot be loaded (%1)</source>
        <translation>la bibliothèque DICOM ne peut pas être chargée (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="145"/>
        <source>no such attribute</source>
        <translation>attribut inexistant</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="146"/>
        <source>invalid attribute value</source>
        <translation>valeur d&apos;attribut non valide</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="147"/>
        <source>processing failure</source>
        <translation>échec du traitement</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="148"/>
        <source>duplicate SOP instance</source>
        <translation>instance SOP en double</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="149"/>
        <source>invalid object instance</source>
        <translation>instance d&apos;objet non valide</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="150"/>
        <source>SOP class does not match the instance</source>
        <translation>la classe SOP ne correspond pas à l&apos;instance</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="151"/>
        <source>missing attribute</source>
        <translation>attribut manquant</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="152"/>
        <source>missing attribute value</source>
        <translation>valeur d&apos;attribut manquante</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="153"/>
        <source>SOP class not supported</source>
        <translation>classe SOP non prise en charge</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="154"/>
        <source>not authorized</source>
        <translation>non autorisé</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="155"/>
        <source>duplicate invocation</source>
        <translation>invocation en double</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="156"/>
        <source>unrecognized operation</source>
        <translation>opération non reconnue</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="157"/>
        <source>mistyped argument</source>
        <translation>argument de type incorrect</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="158"/>
        <source>resource limitation</source>
        <translation>ressources limitées</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="159"/>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="163"/>
        <source>out of resources</source>
        <translation>ressources épuisées</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="165"/>
        <source>data set does not match SOP class</source>
        <translation>le jeu de données ne correspond pas à la classe SOP</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="167"/>
        <source>cannot understand</source>
        <translation>incompréhensible</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="168"/>
        <source>failure</source>
        <translation>échec</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="174"/>
        <source>permanent</source>
        <translation>définitif</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="175"/>
        <source>transient</source>
        <translation>temporaire</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="176"/>
        <source>result %1</source>
        <translation>résultat %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="181"/>
        <source>service user</source>
        <translation>utilisateur du service</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="183"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="194"/>
        <source>no reason given</source>
        <translation>aucune raison donnée</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="185"/>
        <source>application context name not supported</source>
        <translation>nom de contexte d&apos;application non pris en charge</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="187"/>
        <source>calling AE title not recognized</source>
        <translation>titre AE appelant non reconnu</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="189"/>
        <source>called AE title not recognized</source>
        <translation>titre AE appelé non reconnu</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="192"/>
        <source>service provider (ACSE)</source>
        <translation>fournisseur de service (ACSE)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="196"/>
        <source>protocol version not supported</source>
        <translation>version de protocole non prise en charge</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="199"/>
        <source>service provider (presentation)</source>
        <translation>fournisseur de service (présentation)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="201"/>
        <source>temporary congestion</source>
        <translation>encombrement temporaire</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="203"/>
        <source>local limit exceeded</source>
        <translation>limite locale dépassée</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="206"/>
        <source>source %1</source>
        <translation>source %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="210"/>
        <source>reason %1</source>
        <translation>raison %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="211"/>
        <source>the PACS rejected the association (%1; %2; %3)</source>
        <translation>le PACS a rejeté l&apos;association (%1&#xa0;; %2&#xa0;; %3)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="223"/>
        <source>no connection to the PACS (the connection was refused: nothing answers on this port)</source>
        <translation>pas de connexion au PACS (connexion refusée&#xa0;: rien ne répond sur ce port)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="226"/>
        <source>no connection to the PACS (no answer within %1 s)</source>
        <translation>pas de connexion au PACS (pas de réponse en %1&#xa0;s)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="229"/>
        <source>no connection to the PACS (the PACS closed the connection)</source>
        <translation>pas de connexion au PACS (le PACS a fermé la connexion)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="231"/>
        <source>no connection to the PACS (the host name is not known)</source>
        <translation>pas de connexion au PACS (nom d&apos;hôte inconnu)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="233"/>
        <source>no connection to the PACS (the host cannot be reached on the network)</source>
        <translation>pas de connexion au PACS (l&apos;hôte est injoignable sur le réseau)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="235"/>
        <source>no connection to the PACS (the secured connection failed)</source>
        <translation>pas de connexion au PACS (la connexion sécurisée a échoué)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="237"/>
        <source>no connection to the PACS (%1)</source>
        <translation>pas de connexion au PACS (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="242"/>
        <source>the PACS does not accept this kind of object (its SOP class)</source>
        <translation>le PACS n&apos;accepte pas ce type d&apos;objet (sa classe SOP)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="246"/>
        <source>the PACS does not accept KRIX&apos;s AE title (%1)</source>
        <translation>le PACS n&apos;accepte pas le titre AE de KRIX (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="248"/>
        <source>the PACS did not answer within %1 s</source>
        <translation>le PACS n&apos;a pas répondu dans les %1&#xa0;s</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="251"/>
        <source>the PACS answered the echo with a failure (status %1)</source>
        <translation>le PACS a répondu à l&apos;écho par un échec (statut %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="252"/>
        <source>the PACS refused the object: %1 (status %2)</source>
        <translation>le PACS a refusé l&apos;objet&#xa0;: %1 (statut %2)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="258"/>
        <source>the object cannot be sent: %1</source>
        <translation>l&apos;objet ne peut pas être envoyé&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="353"/>
        <source>The outbox %1 cannot note the run of %2: %3</source>
        <translation>La boîte d&apos;envoi %1 ne peut pas noter le traitement de %2&#xa0;: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="521"/>
        <source>It is tried again.</source>
        <translation>Nouvel essai plus tard.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="564"/>
        <source>The NFO %1 is not read: %2; its DICOM object is not sent.</source>
        <translation>Le NFO %1 n&apos;est pas lu&#xa0;: %2&#xa0;; son objet DICOM n&apos;est pas envoyé.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="568"/>
        <source>The NFO %1 cannot be read: %2</source>
        <translation>Le NFO %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="598"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="608"/>
        <source>The DICOM object %1 is not sent: %2.</source>
        <translation>L&apos;objet DICOM %1 n&apos;est pas envoyé&#xa0;: %2.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="974"/>
        <source>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>le titre AE propre « %1 » n&apos;est pas valide (1 à 16 caractères, sans barre oblique inverse)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="976"/>
        <source>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>le titre AE du PACS « %1 » n&apos;est pas valide (1 à 16 caractères, sans barre oblique inverse)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="978"/>
        <source>the PACS host &quot;%1&quot; is not valid</source>
        <translation>l&apos;hôte du PACS « %1 » n&apos;est pas valide</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="980"/>
        <source>the PACS port %1 is not valid</source>
        <translation>le port du PACS %1 n&apos;est pas valide</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1027"/>
        <source>%1 image(s) waiting to be handed to the PACS outbox</source>
        <translation>%1 image(s) en attente de dépôt dans la boîte d&apos;envoi du PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1030"/>
        <source>%1 image(s) refused by the PACS</source>
        <translation>%1 image(s) refusée(s) par le PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1031"/>
        <source>(kept in %1)</source>
        <translation>(conservée(s) dans %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="584"/>
        <source>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</source>
        <translation>Le NFO %1 désigne l&apos;objet DICOM %2, qui n&apos;est pas celui de ce jeu ; non envoyé.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="601"/>
        <source>The DICOM object %1 cannot be read: %2</source>
        <translation>L&apos;objet DICOM %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="619"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="626"/>
        <source>The DICOM object %1 cannot be put in the outbox %2: %3</source>
        <translation>L&apos;objet DICOM %1 ne peut pas être placé dans la boîte d&apos;envoi %2 : %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1022"/>
        <source>%1: %2</source>
        <comment>a count of images and why they wait</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1025"/>
        <source>%1 image(s) waiting for the PACS</source>
        <translation>%1 image(s) en attente du PACS</translation>
    </message>
</context>
<context>
    <name>PatientBanner</name>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="44"/>
        <source>%1 · ID %2</source>
        <comment>patient&apos;s name, then the host&apos;s identifier</comment>
        <translation>%1 · ID %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="48"/>
        <source>ID %1</source>
        <comment>the host&apos;s patient identifier</comment>
        <translation>ID %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="49"/>
        <source>no patient</source>
        <translation>aucun patient</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="55"/>
        <source>No patient has been handed over: images are filed without a patient.</source>
        <translation>Aucun patient n&apos;a été transmis&#xa0;: les images sont classées sans patient.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>Patient: %1</source>
        <translation>Patient&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>ID: %1</source>
        <translation>ID&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="60"/>
        <source>Date of birth: %1</source>
        <translation>Date de naissance&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogFlatField</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="33"/>
        <source>Flat-field calibration</source>
        <translation>Calibrage du champ plat</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="42"/>
        <source>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</source>
        <translation>Retirez tout objet du faisceau. Le capteur prend d&apos;abord des images sombres sans exposition, puis demande des expositions uniformes&#xa0;: exposez tout le capteur de façon homogène à chaque demande, à la distance habituelle et sans objet. L&apos;ancien calibrage reste en place tant qu&apos;un nouveau n&apos;a pas passé ses contrôles.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="56"/>
        <source>Dark images:</source>
        <translation>Images sombres&#xa0;:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="61"/>
        <source>Uniform exposures:</source>
        <translation>Expositions uniformes&#xa0;:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="80"/>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="82"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="84"/>
        <source>From files...</source>
        <translation>À partir de fichiers...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="103"/>
        <source>Press Start to take the images with the connected sensor.</source>
        <translation>Appuyez sur Démarrer pour prendre les images avec le capteur connecté.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="173"/>
        <source>No sensor is connected: connect the sensor and wait until it is ready.</source>
        <translation>Aucun capteur n&apos;est connecté&#xa0;: connectez le capteur et attendez qu&apos;il soit prêt.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="178"/>
        <source>These numbers of images cannot be taken.</source>
        <translation>Ces nombres d&apos;images ne peuvent pas être pris.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="201"/>
        <source>Dark image %1 of %2: do not expose the sensor.</source>
        <translation>Image sombre %1 sur %2&#xa0;: n&apos;exposez pas le capteur.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="205"/>
        <source>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</source>
        <translation>Exposition uniforme %1 sur %2&#xa0;: exposez le capteur maintenant, de façon homogène, sans objet.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="207"/>
        <source>Uniform exposure %1 of %2: the sensor is getting ready...</source>
        <translation>Exposition uniforme %1 sur %2&#xa0;: le capteur se prépare...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="219"/>
        <source>Cancelled: the calibration in place was kept.</source>
        <translation>Annulé&#xa0;: le calibrage en place a été conservé.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="222"/>
        <source>The images could not be taken.</source>
        <translation>Les images n&apos;ont pas pu être prises.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="223"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="246"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="251"/>
        <source>The calibration was not made: %1</source>
        <translation>Le calibrage n&apos;a pas été fait&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="229"/>
        <source>All images taken.</source>
        <translation>Toutes les images ont été prises.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="232"/>
        <source>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</source>
        <translation>Niveau moyen %1 coups, uniformité&#xa0;: blocs à %2&#xa0;% de la moyenne au plus, %3 pixels morts, %4 pixels saturés.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="239"/>
        <source>The calibration was not made: it failed its checks (%1).
%2</source>
        <translation>Le calibrage n&apos;a pas été fait&#xa0;: il n&apos;a pas passé ses contrôles (%1).
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="255"/>
        <source>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</source>
        <translation>Calibrage du champ plat écrit dans %1 à partir de %2 expositions et %3 images sombres.
%4</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions of uniform exposures, without an object</source>
        <translation>Acquisitions d&apos;expositions uniformes, sans objet</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions (*.NFT)</source>
        <translation>Acquisitions (*.NFT)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogLogger</name>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="14"/>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="22"/>
        <source>Advanced log</source>
        <translation>Journal avancé</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="32"/>
        <source>Auto scroll</source>
        <translation>Défilement automatique</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="199"/>
        <source>Save log file as</source>
        <translation>Enregistrer le journal sous</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Any files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogManualStep</name>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="6"/>
        <source>Manual step</source>
        <translation>Étape manuelle</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="12"/>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="17"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="169"/>
        <source>Detecting</source>
        <translation>Detecting</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="23"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="250"/>
        <source>Flashing</source>
        <translation>Flashing</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="29"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="268"/>
        <source>Reserving</source>
        <translation>Reserving</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="35"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="295"/>
        <source>Pausing</source>
        <translation>Pausing</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="41"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="313"/>
        <source>Stopping</source>
        <translation>Stopping</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="47"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="331"/>
        <source>Arming</source>
        <translation>Arming</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="53"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="349"/>
        <source>ArmingLowResolution</source>
        <translation>ArmingLowResolution</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="59"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="223"/>
        <source>Watchdog</source>
        <translation>Watchdog</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="65"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="196"/>
        <source>HardwareChanged</source>
        <translation>HardwareChanged</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="71"/>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="286"/>
        <source>Restarting</source>
        <translation>Restarting</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="83"/>
        <source>Voltages</source>
        <translation>Voltages</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="89"/>
        <source>SerialNumber</source>
        <translation>SerialNumber</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="95"/>
        <source>ReadFlash</source>
        <translation>ReadFlash</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="101"/>
        <source>ReadAdvancedFlash</source>
        <translation>ReadAdvancedFlash</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="107"/>
        <source>ForceReadFlash</source>
        <translation>ForceReadFlash</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="113"/>
        <source>ForceReadAdvancedFlash</source>
        <translation>ForceReadAdvancedFlash</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="119"/>
        <source>ShootCounter</source>
        <translation>ShootCounter</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="125"/>
        <source>IncrementShootCounter</source>
        <translation>IncrementShootCounter</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="137"/>
        <source>FormatFlash</source>
        <translation>FormatFlash</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="151"/>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="160"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="178"/>
        <source>NoHardware</source>
        <translation>NoHardware</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="187"/>
        <source>Detected</source>
        <translation>Detected</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="205"/>
        <source>InSetup</source>
        <translation>InSetup</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="214"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="232"/>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="241"/>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="259"/>
        <source>Flashed</source>
        <translation>Flashed</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="277"/>
        <source>Reserved</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="304"/>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="322"/>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="340"/>
        <source>Armed</source>
        <translation>Armed</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="358"/>
        <source>ArmedLowResolution</source>
        <translation>ArmedLowResolution</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="367"/>
        <source>Integrating</source>
        <translation>Integrating</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="376"/>
        <source>Integrated</source>
        <translation>Integrated</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="385"/>
        <source>Acquiring</source>
        <translation>Acquiring</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="394"/>
        <source>Acquired</source>
        <translation>Acquired</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="414"/>
        <source>Result:</source>
        <translation>Résultat&#xa0;:</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="428"/>
        <source>Last operation elapsed time:</source>
        <translation>Durée de la dernière opération&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/log/qveltradialogmanualstep.cpp" line="274"/>
        <source>
[... %n more characters not shown]</source>
        <translation>
            <numerusform>
[... %n caractère de plus non affiché]</numerusform>
            <numerusform>
[... %n caractères de plus non affichés]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QVeltraDialogPassword</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="17"/>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="25"/>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="44"/>
        <source>If you forgot the password:
Please refer to the user&apos;s manual for more information.</source>
        <translation>Si vous avez oublié le mot de passe&#xa0;:
Veuillez consulter le manuel d&apos;utilisation pour plus d&apos;informations.</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogTechnicalSettings</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="26"/>
        <source>Technical settings</source>
        <translation>Réglages techniques</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="34"/>
        <source>Apply a salt and pepper median</source>
        <translation>Filtre médian (poivre et sel)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="41"/>
        <source>Active demo mode</source>
        <translation>Activer le mode démo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="48"/>
        <source>Subtract dark image</source>
        <translation>Soustraire l&apos;image de noir</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="55"/>
        <source>Correct dead pixels</source>
        <translation>Corriger les pixels morts</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="62"/>
        <source>Apply FFC on acquired images</source>
        <translation>Appliquer la FFC aux images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="69"/>
        <source>Hide exposure number in setup</source>
        <translation>Masquer le nombre de clichés</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="76"/>
        <source>Show exposition information</source>
        <translation>Afficher les infos d&apos;exposition</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="85"/>
        <source>TERAN SERIES Inside IXO</source>
        <translation>TERAN SERIES Inside IXO</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="120"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="210"/>
        <source>Lighter</source>
        <translation>Plus clair</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="140"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="230"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="320"/>
        <source>Factory settings</source>
        <translation>Réglages d&apos;usine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="160"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="250"/>
        <source>Darker</source>
        <translation>Plus sombre</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="175"/>
        <source>TERAN SERIES IXO</source>
        <translation>TERAN SERIES IXO</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="265"/>
        <source>Photodiode</source>
        <translation>Photodiode</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="300"/>
        <source>More sensitive</source>
        <translation>Plus sensible</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="340"/>
        <source>Less sensitive</source>
        <translation>Moins sensible</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="357"/>
        <source>Log level:</source>
        <translation>Niveau du journal&#xa0;:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="364"/>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="371"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="378"/>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="415"/>
        <source>Default</source>
        <translation>Valeurs par défaut</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="438"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="67"/>
        <source>DICOM...</source>
        <translation>DICOM...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="60"/>
        <source>Flat-field calibration...</source>
        <translation>Calibrage du champ plat...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="145"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="152"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="155"/>
        <source>The calibration was not made: %1</source>
        <translation>Le calibrage n&apos;a pas été fait&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="149"/>
        <source>The calibration was not made: %1 (%2)</source>
        <translation>Le calibrage n&apos;a pas été fait&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="157"/>
        <source>Flat-field calibration written to %1 (%2).</source>
        <translation>Calibrage du champ plat écrit dans %1 (%2).</translation>
    </message>
</context>
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="419"/>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="26"/>
        <source>Setup</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="48"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="73"/>
        <source>Show preview</source>
        <translation>Afficher l&apos;aperçu</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="85"/>
        <source>Show thumbnails</source>
        <translation>Afficher les vignettes</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="97"/>
        <source>Multi-images acquisition mode</source>
        <translation>Mode d&apos;acquisition multi-images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="104"/>
        <source>Smooth images</source>
        <translation>Lisser les images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="115"/>
        <source>TERAN sensitivity</source>
        <translation>Sensibilité TERAN</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="151"/>
        <source>TERAN² sensitivity</source>
        <translation>Sensibilité TERAN²</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="189"/>
        <source>Image settings</source>
        <translation>Réglages de l&apos;image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="198"/>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="237"/>
        <source>Luminosity</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="276"/>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="315"/>
        <source>Sharpen</source>
        <translation>Netteté</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="378"/>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="399"/>
        <source>Images path</source>
        <translation>Dossier des images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="438"/>
        <source>Output format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="448"/>
        <source>Binary</source>
        <translation>Binaire</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="456"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="477"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="534"/>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="461"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="482"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="508"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="539"/>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="469"/>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="487"/>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="495"/>
        <source>8-bit</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="503"/>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="513"/>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="518"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="544"/>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="526"/>
        <source>16-bit</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="552"/>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="560"/>
        <source>INI</source>
        <translation>INI</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="565"/>
        <source>XML</source>
        <translation>XML</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="570"/>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="594"/>
        <source>Default output format</source>
        <translation>Format de sortie par défaut</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="620"/>
        <source>Configuration sharing</source>
        <translation>Partage de la configuration</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="626"/>
        <source>Share this configuration with all local users</source>
        <translation>Partager cette configuration avec tous les utilisateurs locaux</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="633"/>
        <source>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</source>
        <translation>Avec cette option, un mot de passe vous sera demandé pour accéder à cette page de configuration (reportez-vous au manuel).</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="660"/>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="723"/>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="741"/>
        <source>Serial number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="764"/>
        <source>Sensor ID</source>
        <translation>ID du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="787"/>
        <source>Hardware ID</source>
        <translation>ID matériel</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="810"/>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="833"/>
        <source>Sensor type</source>
        <translation>Type de capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="879"/>
        <source>Sensor size</source>
        <translation>Taille du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="902"/>
        <source>Shoots</source>
        <translation>Clichés</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="924"/>
        <source>Show Q-Beam Polar information</source>
        <translation>Afficher les informations Q-Beam Polar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="931"/>
        <source>Adjust the coefficients of the FFC regarding the energy of the image</source>
        <translation>Ajuster les coefficients de la FFC en fonction de l&apos;énergie de l&apos;image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="938"/>
        <source>Extract FFC from sensor memory</source>
        <translation>Extraire la FFC de la mémoire du capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="961"/>
        <source>Internal voltages</source>
        <translation>Tensions internes</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="970"/>
        <location filename="../src/core/sensorinformationlayout.cpp" line="13"/>
        <location filename="../src/core/sensorinformationlayout.cpp" line="18"/>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1005"/>
        <location filename="../src/core/sensorinformationlayout.cpp" line="14"/>
        <location filename="../src/core/sensorinformationlayout.cpp" line="19"/>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1040"/>
        <source>FPGA - low</source>
        <translation>FPGA - bas</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1075"/>
        <source>FPGA - high</source>
        <translation>FPGA - haut</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1116"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1151"/>
        <location filename="../src/ui/dialogs/setupaboutpage.cpp" line="60"/>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1230"/>
        <source>Licenses</source>
        <translation>Licences</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1247"/>
        <source>Version : %1</source>
        <translation>Version&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1315"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1343"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupaboutpage.cpp" line="55"/>
        <source>© %1-%2 VELTRA</source>
        <translation>© %1-%2 VELTRA</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupaboutpage.cpp" line="56"/>
        <source>Copyright © %1-%2 VELTRA. All rights reserved.</source>
        <translation>Copyright © %1-%2 VELTRA. Tous droits réservés.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupsettingspage.cpp" line="84"/>
        <source>Select image path</source>
        <translation>Choisir le dossier des images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="152"/>
        <source>IMPORTANT</source>
        <translation>IMPORTANT</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="153"/>
        <source>The module has to be restarted to reflect the changes.</source>
        <translation>Le module doit être redémarré pour que les modifications soient prises en compte.</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="15"/>
        <source>FPGA-low</source>
        <translation>FPGA-bas</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="16"/>
        <source>FPGA-high</source>
        <translation>FPGA-haut</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="20"/>
        <source>CPLD</source>
        <translation>CPLD</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="21"/>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
</context>
<context>
    <name>QVeltraOrientationWidget</name>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="116"/>
        <source>Sensors position is up.</source>
        <translation>Position du capteur&#xa0;: en haut.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="118"/>
        <source>Sensors position is down.</source>
        <translation>Position du capteur&#xa0;: en bas.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="120"/>
        <source>Sensors position is left of the patient.</source>
        <translation>Position du capteur&#xa0;: à gauche du patient.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="122"/>
        <source>Sensors position is right of the patient.</source>
        <translation>Position du capteur&#xa0;: à droite du patient.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="126"/>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>RebuildLauncher</name>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="255"/>
        <source>Rebuild</source>
        <translation>Reconstruction</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="415"/>
        <source>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</source>
        <translation>L&apos;outil de reconstruction n&apos;a pas été lancé pour %1&#xa0;: aucun fichier pour ses messages dans %2 (%3).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="490"/>
        <source>The rebuild tool could not be started for %1: %2</source>
        <translation>L&apos;outil de reconstruction n&apos;a pas pu être lancé pour %1&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="493"/>
        <source>The rebuild tool ended abnormally while working on %1.</source>
        <translation>L&apos;outil de reconstruction s&apos;est arrêté anormalement en traitant %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="496"/>
        <source>The rebuild tool failed on %1 (exit code %2).</source>
        <translation>L&apos;outil de reconstruction a échoué sur %1 (code de sortie %2).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="506"/>
        <source>The host program receives no NFO for this image. The log KRIX.log tells more.</source>
        <translation>Le programme hôte ne recevra pas de fichier NFO pour cette image. Le journal KRIX.log en dit plus.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="531"/>
        <source>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</source>
        <translation>%1 autres reconstructions ont échoué entre-temps&#xa0;; le journal KRIX.log indique lesquelles.</translation>
    </message>
</context>
<context>
    <name>SetJournal</name>
    <message>
        <location filename="../src/acquisition/setjournal.cpp" line="71"/>
        <source>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</source>
        <translation>L&apos;acquisition %1 n&apos;a pas pu être notée parmi celles de cet utilisateur (%2)&#xa0;: si sa reconstruction est interrompue, un démarrage ultérieur ne la terminera pas.</translation>
    </message>
</context>
<context>
    <name>StatusRows</name>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="66"/>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="68"/>
        <source>Sending to the PACS</source>
        <translation>Envoi au PACS</translation>
    </message>
</context>
<context>
    <name>StorageNotice</name>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="53"/>
        <source>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</source>
        <translation>L&apos;espace libre du dossier des images %1 ne peut pas être lu&#xa0;: le dossier ou son disque est inaccessible. Plus de %2&#xa0;Mo doivent y être libres.

Rendez le dossier et son disque accessibles, puis double-cliquez sur la jauge pour reprendre.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="57"/>
        <source>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</source>
        <translation>Il n&apos;y a pas assez d&apos;espace pour de nouvelles images dans le dossier des images %1&#xa0;: %2&#xa0;Mo libres, plus de %3&#xa0;Mo nécessaires.

Libérez de l&apos;espace sur le disque de %1, puis double-cliquez sur la jauge pour reprendre.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="61"/>
        <source>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</source>
        <translation>Les nouvelles images ne peuvent pas être écrites dans le dossier des images %1.

Autorisez l&apos;écriture dans %1 ou choisissez un autre dossier des images, puis double-cliquez sur la jauge pour reprendre.</translation>
    </message>
</context>
</TS>
