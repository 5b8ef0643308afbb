<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AcquisitionRecovery</name>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="72"/>
        <source>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</source>
        <translation>Das Bild, das nicht in %1 gespeichert werden konnte, konnte auch nicht in %2 aufbewahrt werden: %3. Es ist verloren.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="74"/>
        <source>The image could not be kept elsewhere either (%1); it is lost.</source>
        <translation>Das Bild konnte auch anderswo nicht aufbewahrt werden (%1); es ist verloren.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="78"/>
        <source>the driver delivered no image</source>
        <translation>der Treiber hat kein Bild geliefert</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="80"/>
        <source>the folder cannot be created</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="116"/>
        <source>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</source>
        <translation>Das Bild, das nicht in %1 gespeichert werden konnte, wird in %2 aufbewahrt (%3); es wird mit seiner Informationsdatei dort gespeichert, sobald der Ordner wieder beschreibbar ist.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="119"/>
        <source>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</source>
        <translation>Das Bild wurde in %1 aufbewahrt.
Es wird im Bildordner gespeichert, sobald dieser Ordner wieder beschreibbar ist.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="161"/>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="197"/>
        <source>The image kept in %1 could not be stored in %2 yet: %3</source>
        <translation>Das in %1 aufbewahrte Bild konnte noch nicht in %2 gespeichert werden: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="207"/>
        <source>The image kept in %1 is now stored in %2 as %3.</source>
        <translation>Das in %1 aufbewahrte Bild ist jetzt in %2 als %3 gespeichert.</translation>
    </message>
</context>
<context>
    <name>AcquisitionWriter</name>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="127"/>
        <source>No free file name could be found in the image folder %1.</source>
        <translation>Im Bildordner %1 konnte kein freier Dateiname gefunden werden.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="161"/>
        <source>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</source>
        <translation>Das Bild %1 konnte weder als TIFF (%2) noch als PNG (%3) gespeichert werden.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="193"/>
        <source>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</source>
        <translation>
            <numerusform>%n Zeichen, das keine Informationsdatei aufnehmen kann (NUL, einzelnes Surrogat), wurde durch U+FFFD ersetzt.</numerusform>
            <numerusform>%n Zeichen, die keine Informationsdatei aufnehmen kann (NUL, einzelnes Surrogat), wurden durch U+FFFD ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="246"/>
        <source>The acquisition information %1 could not be written: %2</source>
        <translation>Die Aufnahmeinformationen %1 konnten nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>DicomSettingsDialog</name>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="38"/>
        <source>DICOM and PACS</source>
        <translation>DICOM und PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="41"/>
        <source>Write a DICOM object of every image</source>
        <translation>Von jedem Bild ein DICOM-Objekt schreiben</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="51"/>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="54"/>
        <source>Stop the test</source>
        <translation>Test abbrechen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="75"/>
        <source>Own AE title:</source>
        <translation>Eigener AE-Titel:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="76"/>
        <source>PACS AE title:</source>
        <translation>AE-Titel des PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="77"/>
        <source>PACS host:</source>
        <translation>PACS-Host:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="78"/>
        <source>PACS port:</source>
        <translation>PACS-Port:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="79"/>
        <source>Without a PACS host the objects are only written beside the other images.</source>
        <translation>Ohne PACS-Host werden die Objekte nur neben die anderen Bilder geschrieben.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="134"/>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="159"/>
        <source>These settings cannot be used: %1</source>
        <translation>Diese Einstellungen sind nicht verwendbar: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="165"/>
        <source>Testing the connection...</source>
        <translation>Verbindung wird getestet...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>The PACS answers.</source>
        <translation>Das PACS antwortet.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>Test failed: %1</source>
        <translation>Test fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="187"/>
        <source>The test was stopped before the PACS answered.</source>
        <translation>Der Test wurde abgebrochen, bevor das PACS antwortete.</translation>
    </message>
</context>
<context>
    <name>FlatFieldCapture</name>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="18"/>
        <source>The sensor stopped answering.</source>
        <translation>Der Sensor antwortet nicht mehr.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="20"/>
        <source>No sensor answers.</source>
        <translation>Kein Sensor antwortet.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="80"/>
        <source>The sensor is no longer connected.</source>
        <translation>Der Sensor ist nicht mehr angeschlossen.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="83"/>
        <source>The sensor reported an error.</source>
        <translation>Der Sensor hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="123"/>
        <source>The sensor delivered an empty image.</source>
        <translation>Der Sensor hat ein leeres Bild geliefert.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="134"/>
        <source>The sensor delivered an unusable image: %1</source>
        <translation>Der Sensor hat ein unbrauchbares Bild geliefert: %1</translation>
    </message>
</context>
<context>
    <name>GaugeState</name>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="195"/>
        <source>starting</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="196"/>
        <source>detecting sensor</source>
        <translation>Sensor wird gesucht</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="197"/>
        <source>no sensor</source>
        <translation>kein Sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="198"/>
        <source>images cannot be stored</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="199"/>
        <source>sensor found</source>
        <translation>Sensor gefunden</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="200"/>
        <source>sensor changed</source>
        <translation>Sensor gewechselt</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="201"/>
        <source>setup</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="202"/>
        <source>please wait</source>
        <translation>bitte warten</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="203"/>
        <source>sensor error — restarting</source>
        <translation>Sensorfehler — Neustart</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="204"/>
        <source>sensor not responding</source>
        <translation>Sensor antwortet nicht</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="205"/>
        <source>preparing sensor</source>
        <translation>Sensor wird vorbereitet</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="206"/>
        <source>ready — expose</source>
        <translation>bereit — auslösen</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="207"/>
        <source>acquiring</source>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="208"/>
        <source>storing image</source>
        <translation>Bild wird gespeichert</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="209"/>
        <source>image stored</source>
        <translation>Bild gespeichert</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="210"/>
        <source>image stored — ready</source>
        <translation>Bild gespeichert — bereit</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="211"/>
        <source>image stored — sensor restarting</source>
        <translation>Bild gespeichert — Sensor startet neu</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="212"/>
        <source>image stored — no sensor</source>
        <translation>Bild gespeichert — kein Sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="213"/>
        <source>exposure lost — take it again</source>
        <translation>Aufnahme verloren — bitte wiederholen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Opens the settings of the sensors and of the images.</source>
        <translation>Öffnet die Einstellungen der Sensoren und der Bilder.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Close KRIX</source>
        <translation>KRIX schließen</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Ends the acquisition module.</source>
        <translation>Beendet das Aufnahmemodul.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="192"/>
        <source>Sensor 1</source>
        <translation>Sensor 1</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="193"/>
        <source>Sensor 2</source>
        <translation>Sensor 2</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="194"/>
        <source>Sensor 3</source>
        <translation>Sensor 3</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="195"/>
        <source>Sensor 4</source>
        <translation>Sensor 4</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="196"/>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="197"/>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="198"/>
        <source>Number of images</source>
        <translation>Anzahl der Bilder</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="199"/>
        <source>Last image</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="200"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="307"/>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>NEV5WClass</name>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="22"/>
        <source>Setup</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="27"/>
        <location filename="../src/ui/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PacsOutbox</name>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="774"/>
        <source>another KRIX of this user is sending them</source>
        <translation>ein anderes KRIX dieses Benutzers sendet sie</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="275"/>
        <source>the DICOM library cannot be loaded (%1)</source>
        <translation>die DICOM-Bibliothek kann nicht geladen werden (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="145"/>
        <source>no such attribute</source>
        <translation>Attribut nicht vorhanden</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="146"/>
        <source>invalid attribute value</source>
        <translation>ungültiger Attributwert</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="147"/>
        <source>processing failure</source>
        <translation>Verarbeitungsfehler</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="148"/>
        <source>duplicate SOP instance</source>
        <translation>doppelte SOP-Instanz</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="149"/>
        <source>invalid object instance</source>
        <translation>ungültige Objektinstanz</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="150"/>
        <source>SOP class does not match the instance</source>
        <translation>SOP-Klasse passt nicht zur Instanz</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="151"/>
        <source>missing attribute</source>
        <translation>fehlendes Attribut</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="152"/>
        <source>missing attribute value</source>
        <translation>fehlender Attributwert</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="153"/>
        <source>SOP class not supported</source>
        <translation>SOP-Klasse nicht unterstützt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="154"/>
        <source>not authorized</source>
        <translation>nicht berechtigt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="155"/>
        <source>duplicate invocation</source>
        <translation>doppelter Aufruf</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="156"/>
        <source>unrecognized operation</source>
        <translation>unbekannte Operation</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="157"/>
        <source>mistyped argument</source>
        <translation>Argument mit falschem Typ</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="158"/>
        <source>resource limitation</source>
        <translation>Ressourcenbeschränkung</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="159"/>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="163"/>
        <source>out of resources</source>
        <translation>keine Ressourcen mehr</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="165"/>
        <source>data set does not match SOP class</source>
        <translation>Datensatz passt nicht zur SOP-Klasse</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="167"/>
        <source>cannot understand</source>
        <translation>nicht verständlich</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="168"/>
        <source>failure</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="174"/>
        <source>permanent</source>
        <translation>dauerhaft</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="175"/>
        <source>transient</source>
        <translation>vorübergehend</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="176"/>
        <source>result %1</source>
        <translation>Ergebnis %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="181"/>
        <source>service user</source>
        <translation>Dienstbenutzer</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="183"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="194"/>
        <source>no reason given</source>
        <translation>kein Grund angegeben</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="185"/>
        <source>application context name not supported</source>
        <translation>Anwendungskontextname nicht unterstützt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="187"/>
        <source>calling AE title not recognized</source>
        <translation>rufender AE-Titel nicht erkannt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="189"/>
        <source>called AE title not recognized</source>
        <translation>gerufener AE-Titel nicht erkannt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="192"/>
        <source>service provider (ACSE)</source>
        <translation>Dienstanbieter (ACSE)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="196"/>
        <source>protocol version not supported</source>
        <translation>Protokollversion nicht unterstützt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="199"/>
        <source>service provider (presentation)</source>
        <translation>Dienstanbieter (Darstellung)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="201"/>
        <source>temporary congestion</source>
        <translation>vorübergehende Überlastung</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="203"/>
        <source>local limit exceeded</source>
        <translation>lokale Grenze überschritten</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="206"/>
        <source>source %1</source>
        <translation>Quelle %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="210"/>
        <source>reason %1</source>
        <translation>Grund %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="211"/>
        <source>the PACS rejected the association (%1; %2; %3)</source>
        <translation>das PACS hat die Assoziation abgelehnt (%1; %2; %3)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="223"/>
        <source>no connection to the PACS (the connection was refused: nothing answers on this port)</source>
        <translation>keine Verbindung zum PACS (Verbindung abgelehnt: an diesem Port antwortet nichts)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="226"/>
        <source>no connection to the PACS (no answer within %1 s)</source>
        <translation>keine Verbindung zum PACS (keine Antwort innerhalb von %1 s)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="229"/>
        <source>no connection to the PACS (the PACS closed the connection)</source>
        <translation>keine Verbindung zum PACS (das PACS hat die Verbindung geschlossen)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="231"/>
        <source>no connection to the PACS (the host name is not known)</source>
        <translation>keine Verbindung zum PACS (Hostname unbekannt)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="233"/>
        <source>no connection to the PACS (the host cannot be reached on the network)</source>
        <translation>keine Verbindung zum PACS (der Host ist im Netzwerk nicht erreichbar)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="235"/>
        <source>no connection to the PACS (the secured connection failed)</source>
        <translation>keine Verbindung zum PACS (die gesicherte Verbindung ist fehlgeschlagen)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="237"/>
        <source>no connection to the PACS (%1)</source>
        <translation>keine Verbindung zum PACS (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="242"/>
        <source>the PACS does not accept this kind of object (its SOP class)</source>
        <translation>das PACS akzeptiert diese Art von Objekt nicht (seine SOP-Klasse)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="246"/>
        <source>the PACS does not accept KRIX&apos;s AE title (%1)</source>
        <translation>das PACS akzeptiert den AE-Titel von KRIX nicht (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="248"/>
        <source>the PACS did not answer within %1 s</source>
        <translation>das PACS hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="251"/>
        <source>the PACS answered the echo with a failure (status %1)</source>
        <translation>das PACS hat das Echo mit einem Fehler beantwortet (Status %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="252"/>
        <source>the PACS refused the object: %1 (status %2)</source>
        <translation>das PACS hat das Objekt abgelehnt: %1 (Status %2)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="258"/>
        <source>the object cannot be sent: %1</source>
        <translation>das Objekt kann nicht gesendet werden: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="353"/>
        <source>The outbox %1 cannot note the run of %2: %3</source>
        <translation>Der Postausgang %1 kann den Lauf von %2 nicht vermerken: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="521"/>
        <source>It is tried again.</source>
        <translation>Es wird erneut versucht.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="564"/>
        <source>The NFO %1 is not read: %2; its DICOM object is not sent.</source>
        <translation>Die NFO %1 wird nicht gelesen: %2; ihr DICOM-Objekt wird nicht gesendet.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="568"/>
        <source>The NFO %1 cannot be read: %2</source>
        <translation>Die NFO %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="598"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="608"/>
        <source>The DICOM object %1 is not sent: %2.</source>
        <translation>Das DICOM-Objekt %1 wird nicht gesendet: %2.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="974"/>
        <source>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>der eigene AE-Titel „%1“ ist ungültig (1 bis 16 Zeichen, kein Backslash)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="976"/>
        <source>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>der AE-Titel des PACS „%1“ ist ungültig (1 bis 16 Zeichen, kein Backslash)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="978"/>
        <source>the PACS host &quot;%1&quot; is not valid</source>
        <translation>der PACS-Host „%1“ ist ungültig</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="980"/>
        <source>the PACS port %1 is not valid</source>
        <translation>der PACS-Port %1 ist ungültig</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1027"/>
        <source>%1 image(s) waiting to be handed to the PACS outbox</source>
        <translation>%1 Bild(er) warten auf die Übergabe an den PACS-Postausgang</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1030"/>
        <source>%1 image(s) refused by the PACS</source>
        <translation>%1 Bild(er) vom PACS abgelehnt</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1031"/>
        <source>(kept in %1)</source>
        <translation>(aufbewahrt in %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="584"/>
        <source>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</source>
        <translation>Die NFO %1 nennt das DICOM-Objekt %2, das nicht zu diesem Satz gehört; nicht gesendet.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="601"/>
        <source>The DICOM object %1 cannot be read: %2</source>
        <translation>Das DICOM-Objekt %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="619"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="626"/>
        <source>The DICOM object %1 cannot be put in the outbox %2: %3</source>
        <translation>Das DICOM-Objekt %1 kann nicht in den Postausgang %2 gelegt werden: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1022"/>
        <source>%1: %2</source>
        <comment>a count of images and why they wait</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1025"/>
        <source>%1 image(s) waiting for the PACS</source>
        <translation>%1 Bild(er) warten auf das PACS</translation>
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
        <translation>kein Patient</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="55"/>
        <source>No patient has been handed over: images are filed without a patient.</source>
        <translation>Es wurde kein Patient übergeben: Die Bilder werden ohne Patient abgelegt.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>Patient: %1</source>
        <translation>Patient: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="60"/>
        <source>Date of birth: %1</source>
        <translation>Geburtsdatum: %1</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogFlatField</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="33"/>
        <source>Flat-field calibration</source>
        <translation>Flachfeldkalibrierung</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="42"/>
        <source>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</source>
        <translation>Entfernen Sie jedes Objekt aus dem Strahl. Der Sensor nimmt zuerst Dunkelbilder ohne Belichtung auf und fordert dann gleichmäßige Belichtungen an: Belichten Sie bei jeder Aufforderung den ganzen Sensor gleichmäßig, im üblichen Abstand und ohne Objekt. Die alte Kalibrierung bleibt bestehen, bis eine neue ihre Prüfungen bestanden hat.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="56"/>
        <source>Dark images:</source>
        <translation>Dunkelbilder:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="61"/>
        <source>Uniform exposures:</source>
        <translation>Gleichmäßige Belichtungen:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="80"/>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="82"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="84"/>
        <source>From files...</source>
        <translation>Aus Dateien...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="103"/>
        <source>Press Start to take the images with the connected sensor.</source>
        <translation>Klicken Sie auf Starten, um die Bilder mit dem angeschlossenen Sensor aufzunehmen.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="173"/>
        <source>No sensor is connected: connect the sensor and wait until it is ready.</source>
        <translation>Kein Sensor angeschlossen: Schließen Sie den Sensor an und warten Sie, bis er bereit ist.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="178"/>
        <source>These numbers of images cannot be taken.</source>
        <translation>Diese Bildanzahlen können nicht aufgenommen werden.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="201"/>
        <source>Dark image %1 of %2: do not expose the sensor.</source>
        <translation>Dunkelbild %1 von %2: Sensor nicht belichten.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="205"/>
        <source>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</source>
        <translation>Gleichmäßige Belichtung %1 von %2: Belichten Sie den Sensor jetzt gleichmäßig, ohne Objekt.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="207"/>
        <source>Uniform exposure %1 of %2: the sensor is getting ready...</source>
        <translation>Gleichmäßige Belichtung %1 von %2: Der Sensor wird vorbereitet...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="219"/>
        <source>Cancelled: the calibration in place was kept.</source>
        <translation>Abgebrochen: Die vorhandene Kalibrierung wurde beibehalten.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="222"/>
        <source>The images could not be taken.</source>
        <translation>Die Bilder konnten nicht aufgenommen werden.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="223"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="246"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="251"/>
        <source>The calibration was not made: %1</source>
        <translation>Die Kalibrierung wurde nicht erstellt: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="229"/>
        <source>All images taken.</source>
        <translation>Alle Bilder aufgenommen.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="232"/>
        <source>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</source>
        <translation>Mittlerer Pegel %1 Counts, Gleichmäßigkeit: Blöcke innerhalb %2 % vom Mittelwert, %3 tote Pixel, %4 gesättigte Pixel.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="239"/>
        <source>The calibration was not made: it failed its checks (%1).
%2</source>
        <translation>Die Kalibrierung wurde nicht erstellt: Sie hat ihre Prüfungen nicht bestanden (%1).
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="255"/>
        <source>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</source>
        <translation>Flachfeldkalibrierung aus %2 Belichtungen und %3 Dunkelbildern in %1 geschrieben.
%4</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions of uniform exposures, without an object</source>
        <translation>Aufnahmen gleichmäßiger Belichtungen, ohne Objekt</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions (*.NFT)</source>
        <translation>Aufnahmen (*.NFT)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogLogger</name>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="14"/>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="22"/>
        <source>Advanced log</source>
        <translation>Erweitertes Protokoll</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="32"/>
        <source>Auto scroll</source>
        <translation>Automatisch scrollen</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="199"/>
        <source>Save log file as</source>
        <translation>Protokolldatei speichern unter</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Any files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogManualStep</name>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="6"/>
        <source>Manual step</source>
        <translation>Manueller Schritt</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="12"/>
        <source>Action</source>
        <translation>Aktion</translation>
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
        <translation>Status</translation>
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
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="428"/>
        <source>Last operation elapsed time:</source>
        <translation>Dauer des letzten Vorgangs:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/log/qveltradialogmanualstep.cpp" line="274"/>
        <source>
[... %n more characters not shown]</source>
        <translation>
            <numerusform>
[... %n weiteres Zeichen nicht angezeigt]</numerusform>
            <numerusform>
[... %n weitere Zeichen nicht angezeigt]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QVeltraDialogPassword</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="17"/>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="25"/>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="44"/>
        <source>If you forgot the password:
Please refer to the user&apos;s manual for more information.</source>
        <translation>Falls Sie das Passwort vergessen haben:
Weitere Informationen finden Sie im Benutzerhandbuch.</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogTechnicalSettings</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="26"/>
        <source>Technical settings</source>
        <translation>Technische Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="34"/>
        <source>Apply a salt and pepper median</source>
        <translation>Medianfilter (Salz und Pfeffer)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="41"/>
        <source>Active demo mode</source>
        <translation>Demomodus aktivieren</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="48"/>
        <source>Subtract dark image</source>
        <translation>Dunkelbild subtrahieren</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="55"/>
        <source>Correct dead pixels</source>
        <translation>Defekte Pixel korrigieren</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="62"/>
        <source>Apply FFC on acquired images</source>
        <translation>FFC auf Aufnahmen anwenden</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="69"/>
        <source>Hide exposure number in setup</source>
        <translation>Aufnahmezähler ausblenden</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="76"/>
        <source>Show exposition information</source>
        <translation>Belichtungsdaten anzeigen</translation>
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
        <translation>Heller</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="140"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="230"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="320"/>
        <source>Factory settings</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="160"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="250"/>
        <source>Darker</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="175"/>
        <source>TERAN SERIES IXO</source>
        <translation>TERAN SERIES IXO</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="265"/>
        <source>Photodiode</source>
        <translation>Fotodiode</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="300"/>
        <source>More sensitive</source>
        <translation>Empfindlicher</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="340"/>
        <source>Less sensitive</source>
        <translation>Weniger empfindlich</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="357"/>
        <source>Log level:</source>
        <translation>Protokollstufe:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="364"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="371"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="378"/>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="415"/>
        <source>Default</source>
        <translation>Standardwerte</translation>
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
        <translation>Flachfeldkalibrierung...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="145"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="152"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="155"/>
        <source>The calibration was not made: %1</source>
        <translation>Die Kalibrierung wurde nicht erstellt: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="149"/>
        <source>The calibration was not made: %1 (%2)</source>
        <translation>Die Kalibrierung wurde nicht erstellt: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="157"/>
        <source>Flat-field calibration written to %1 (%2).</source>
        <translation>Flachfeldkalibrierung in %1 geschrieben (%2).</translation>
    </message>
</context>
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="26"/>
        <source>Setup</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="48"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="73"/>
        <source>Show preview</source>
        <translation>Vorschau anzeigen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="85"/>
        <source>Show thumbnails</source>
        <translation>Miniaturansichten anzeigen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="97"/>
        <source>Multi-images acquisition mode</source>
        <translation>Mehrbild-Aufnahmemodus</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="104"/>
        <source>Smooth images</source>
        <translation>Bilder glätten</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="115"/>
        <source>TERAN sensitivity</source>
        <translation>TERAN-Empfindlichkeit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="151"/>
        <source>TERAN² sensitivity</source>
        <translation>TERAN²-Empfindlichkeit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="189"/>
        <source>Image settings</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="198"/>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="237"/>
        <source>Luminosity</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="276"/>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="315"/>
        <source>Sharpen</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="378"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="399"/>
        <source>Images path</source>
        <translation>Bildordner</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="419"/>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="438"/>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="448"/>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="456"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="477"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="534"/>
        <source>None</source>
        <translation>Keines</translation>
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
        <translation>Rohdaten</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="487"/>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="495"/>
        <source>8-bit</source>
        <translation>8 Bit</translation>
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
        <translation>16 Bit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="552"/>
        <source>Data</source>
        <translation>Daten</translation>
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
        <translation>Standard-Ausgabeformat</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="620"/>
        <source>Configuration sharing</source>
        <translation>Gemeinsame Konfiguration</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="626"/>
        <source>Share this configuration with all local users</source>
        <translation>Diese Konfiguration mit allen lokalen Benutzern teilen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="633"/>
        <source>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</source>
        <translation>Mit dieser Option ist für den Zugang zu dieser Konfigurationsseite ein Passwort erforderlich (siehe Handbuch).</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="660"/>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="723"/>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="741"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="764"/>
        <source>Sensor ID</source>
        <translation>Sensor-ID</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="787"/>
        <source>Hardware ID</source>
        <translation>Hardware-ID</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="810"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="833"/>
        <source>Sensor type</source>
        <translation>Sensortyp</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="879"/>
        <source>Sensor size</source>
        <translation>Sensorgröße</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="902"/>
        <source>Shoots</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="924"/>
        <source>Show Q-Beam Polar information</source>
        <translation>Q-Beam-Polar-Informationen anzeigen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="931"/>
        <source>Adjust the coefficients of the FFC regarding the energy of the image</source>
        <translation>FFC-Koeffizienten an die Energie des Bildes anpassen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="938"/>
        <source>Extract FFC from sensor memory</source>
        <translation>FFC aus dem Sensorspeicher auslesen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="961"/>
        <source>Internal voltages</source>
        <translation>Interne Spannungen</translation>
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
        <translation>Sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1040"/>
        <source>FPGA - low</source>
        <translation>FPGA - niedrig</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1075"/>
        <source>FPGA - high</source>
        <translation>FPGA - hoch</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1116"/>
        <source>About</source>
        <translation>Über</translation>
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
        <translation>Lizenzen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1247"/>
        <source>Version : %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1315"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Copyright © %1-%2 VELTRA. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupsettingspage.cpp" line="84"/>
        <source>Select image path</source>
        <translation>Bildordner auswählen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="152"/>
        <source>IMPORTANT</source>
        <translation>WICHTIG</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="153"/>
        <source>The module has to be restarted to reflect the changes.</source>
        <translation>Das Modul muss neu gestartet werden, damit die Änderungen wirksam werden.</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="15"/>
        <source>FPGA-low</source>
        <translation>FPGA-niedrig</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="16"/>
        <source>FPGA-high</source>
        <translation>FPGA-hoch</translation>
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
        <translation>Sensorposition: oben.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="118"/>
        <source>Sensors position is down.</source>
        <translation>Sensorposition: unten.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="120"/>
        <source>Sensors position is left of the patient.</source>
        <translation>Sensorposition: links vom Patienten.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="122"/>
        <source>Sensors position is right of the patient.</source>
        <translation>Sensorposition: rechts vom Patienten.</translation>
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
        <translation>Neuberechnung</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="415"/>
        <source>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</source>
        <translation>Das Neuberechnungsprogramm wurde für %1 nicht gestartet: keine Datei für seine Meldungen in %2 (%3).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="490"/>
        <source>The rebuild tool could not be started for %1: %2</source>
        <translation>Das Neuberechnungsprogramm konnte für %1 nicht gestartet werden: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="493"/>
        <source>The rebuild tool ended abnormally while working on %1.</source>
        <translation>Das Neuberechnungsprogramm endete bei %1 unerwartet.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="496"/>
        <source>The rebuild tool failed on %1 (exit code %2).</source>
        <translation>Das Neuberechnungsprogramm ist bei %1 gescheitert (Exit-Code %2).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="506"/>
        <source>The host program receives no NFO for this image. The log KRIX.log tells more.</source>
        <translation>Das Host-Programm erhält für dieses Bild keine NFO-Datei. Näheres steht im Protokoll KRIX.log.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="531"/>
        <source>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</source>
        <translation>%1 weitere Neuberechnungen sind inzwischen gescheitert; das Protokoll KRIX.log nennt sie.</translation>
    </message>
</context>
<context>
    <name>SetJournal</name>
    <message>
        <location filename="../src/acquisition/setjournal.cpp" line="71"/>
        <source>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</source>
        <translation>Die Aufnahme %1 konnte nicht unter den Aufnahmen dieses Benutzers vermerkt werden (%2): Wird ihre Aufbereitung abgebrochen, vervollständigt ein späterer Start sie nicht.</translation>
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
        <translation>Senden an das PACS</translation>
    </message>
</context>
<context>
    <name>StorageNotice</name>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="53"/>
        <source>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</source>
        <translation>Der freie Speicherplatz des Bildordners %1 kann nicht gelesen werden: Der Ordner oder sein Datenträger ist nicht erreichbar. Dort müssen mehr als %2 MB frei sein.

Machen Sie den Ordner und seinen Datenträger erreichbar und doppelklicken Sie dann auf die Anzeige, um fortzufahren.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="57"/>
        <source>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</source>
        <translation>Im Bildordner %1 ist nicht genug Platz für neue Bilder: %2 MB frei, mehr als %3 MB nötig.

Geben Sie Speicherplatz auf dem Datenträger von %1 frei und doppelklicken Sie dann auf die Anzeige, um fortzufahren.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="61"/>
        <source>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</source>
        <translation>Neue Bilder können nicht in den Bildordner %1 geschrieben werden.

Erlauben Sie das Schreiben in %1 oder wählen Sie einen anderen Bildordner und doppelklicken Sie dann auf die Anzeige, um fortzufahren.</translation>
    </message>
</context>
</TS>
