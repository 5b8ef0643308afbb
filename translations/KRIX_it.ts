<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>AcquisitionRecovery</name>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="72"/>
        <source>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</source>
        <translation>L&apos;immagine che non è stato possibile salvare in %1 non ha potuto essere conservata nemmeno in %2: %3. È andata persa.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="74"/>
        <source>The image could not be kept elsewhere either (%1); it is lost.</source>
        <translation>Non è stato possibile conservare l&apos;immagine nemmeno altrove (%1); è andata persa.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="78"/>
        <source>the driver delivered no image</source>
        <translation>il driver non ha fornito alcuna immagine</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="80"/>
        <source>the folder cannot be created</source>
        <translation>non è possibile creare la cartella</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="116"/>
        <source>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</source>
        <translation>L&apos;immagine che non è stato possibile salvare in %1 è conservata in %2 (%3); vi sarà salvata con il suo file di informazioni non appena la cartella sarà di nuovo scrivibile.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="119"/>
        <source>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</source>
        <translation>L&apos;immagine è stata conservata in %1.
Sarà salvata nella cartella delle immagini non appena questa sarà di nuovo scrivibile.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="161"/>
        <source>empty file</source>
        <translation>file vuoto</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="197"/>
        <source>The image kept in %1 could not be stored in %2 yet: %3</source>
        <translation>L&apos;immagine conservata in %1 non ha ancora potuto essere salvata in %2: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="207"/>
        <source>The image kept in %1 is now stored in %2 as %3.</source>
        <translation>L&apos;immagine conservata in %1 è ora salvata in %2 come %3.</translation>
    </message>
</context>
<context>
    <name>AcquisitionWriter</name>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="127"/>
        <source>No free file name could be found in the image folder %1.</source>
        <translation>Nessun nome di file libero trovato nella cartella delle immagini %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="161"/>
        <source>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</source>
        <translation>Non è stato possibile salvare l&apos;immagine %1 né come TIFF (%2) né come PNG (%3).</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="193"/>
        <source>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</source>
        <translation>
            <numerusform>%n carattere che nessun file di informazioni può contenere (NUL, surrogato spaiato) è stato sostituito con U+FFFD.</numerusform>
            <numerusform>%n caratteri che nessun file di informazioni può contenere (NUL, surrogato spaiato) sono stati sostituiti con U+FFFD.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="246"/>
        <source>The acquisition information %1 could not be written: %2</source>
        <translation>Impossibile scrivere le informazioni di acquisizione %1: %2</translation>
    </message>
</context>
<context>
    <name>DicomSettingsDialog</name>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="38"/>
        <source>DICOM and PACS</source>
        <translation>DICOM e PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="41"/>
        <source>Write a DICOM object of every image</source>
        <translation>Scrivere un oggetto DICOM di ogni immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="51"/>
        <source>Test connection</source>
        <translation>Prova connessione</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="54"/>
        <source>Stop the test</source>
        <translation>Interrompi il test</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="75"/>
        <source>Own AE title:</source>
        <translation>Titolo AE proprio:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="76"/>
        <source>PACS AE title:</source>
        <translation>Titolo AE del PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="77"/>
        <source>PACS host:</source>
        <translation>Host del PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="78"/>
        <source>PACS port:</source>
        <translation>Porta del PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="79"/>
        <source>Without a PACS host the objects are only written beside the other images.</source>
        <translation>Senza host del PACS gli oggetti vengono solo scritti accanto alle altre immagini.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="134"/>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="159"/>
        <source>These settings cannot be used: %1</source>
        <translation>Queste impostazioni non sono utilizzabili: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="165"/>
        <source>Testing the connection...</source>
        <translation>Prova della connessione...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>The PACS answers.</source>
        <translation>Il PACS risponde.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>Test failed: %1</source>
        <translation>Test non riuscito: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="187"/>
        <source>The test was stopped before the PACS answered.</source>
        <translation>Il test è stato interrotto prima della risposta del PACS.</translation>
    </message>
</context>
<context>
    <name>FlatFieldCapture</name>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="18"/>
        <source>The sensor stopped answering.</source>
        <translation>Il sensore non risponde più.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="20"/>
        <source>No sensor answers.</source>
        <translation>Nessun sensore risponde.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="80"/>
        <source>The sensor is no longer connected.</source>
        <translation>Il sensore non è più collegato.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="83"/>
        <source>The sensor reported an error.</source>
        <translation>Il sensore ha segnalato un errore.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="123"/>
        <source>The sensor delivered an empty image.</source>
        <translation>Il sensore ha fornito un&apos;immagine vuota.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="134"/>
        <source>The sensor delivered an unusable image: %1</source>
        <translation>Il sensore ha fornito un&apos;immagine inutilizzabile: %1</translation>
    </message>
</context>
<context>
    <name>GaugeState</name>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="195"/>
        <source>starting</source>
        <translation>avvio</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="196"/>
        <source>detecting sensor</source>
        <translation>ricerca del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="197"/>
        <source>no sensor</source>
        <translation>nessun sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="198"/>
        <source>images cannot be stored</source>
        <translation>impossibile salvare</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="199"/>
        <source>sensor found</source>
        <translation>sensore trovato</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="200"/>
        <source>sensor changed</source>
        <translation>sensore cambiato</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="201"/>
        <source>setup</source>
        <translation>impostazioni</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="202"/>
        <source>please wait</source>
        <translation>attendere</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="203"/>
        <source>sensor error — restarting</source>
        <translation>errore del sensore — riavvio</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="204"/>
        <source>sensor not responding</source>
        <translation>il sensore non risponde</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="205"/>
        <source>preparing sensor</source>
        <translation>preparazione del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="206"/>
        <source>ready — expose</source>
        <translation>pronto — esporre</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="207"/>
        <source>acquiring</source>
        <translation>acquisizione</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="208"/>
        <source>storing image</source>
        <translation>salvataggio dell&apos;immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="209"/>
        <source>image stored</source>
        <translation>immagine salvata</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="210"/>
        <source>image stored — ready</source>
        <translation>immagine salvata — pronto</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="211"/>
        <source>image stored — sensor restarting</source>
        <translation>immagine salvata — riavvio del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="212"/>
        <source>image stored — no sensor</source>
        <translation>immagine salvata — nessun sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="213"/>
        <source>exposure lost — take it again</source>
        <translation>esposizione persa — ripeterla</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Opens the settings of the sensors and of the images.</source>
        <translation>Apre le impostazioni dei sensori e delle immagini.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Close KRIX</source>
        <translation>Chiudi KRIX</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Ends the acquisition module.</source>
        <translation>Chiude il modulo di acquisizione.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="192"/>
        <source>Sensor 1</source>
        <translation>Sensore 1</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="193"/>
        <source>Sensor 2</source>
        <translation>Sensore 2</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="194"/>
        <source>Sensor 3</source>
        <translation>Sensore 3</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="195"/>
        <source>Sensor 4</source>
        <translation>Sensore 4</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="196"/>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="197"/>
        <source>Images</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="198"/>
        <source>Number of images</source>
        <translation>Numero di immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="199"/>
        <source>Last image</source>
        <translation>Ultima immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="200"/>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="307"/>
        <source>error</source>
        <translation>Errore</translation>
    </message>
</context>
<context>
    <name>NEV5WClass</name>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="22"/>
        <source>Setup</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="27"/>
        <location filename="../src/ui/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>PacsOutbox</name>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="774"/>
        <source>another KRIX of this user is sending them</source>
        <translation>un altro KRIX di questo utente li sta inviando</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="275"/>
        <source>the DICOM library cannot be loaded (%1)</source>
        <translation>impossibile caricare la libreria DICOM (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="145"/>
        <source>no such attribute</source>
        <translation>attributo inesistente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="146"/>
        <source>invalid attribute value</source>
        <translation>valore di attributo non valido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="147"/>
        <source>processing failure</source>
        <translation>errore di elaborazione</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="148"/>
        <source>duplicate SOP instance</source>
        <translation>istanza SOP duplicata</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="149"/>
        <source>invalid object instance</source>
        <translation>istanza di oggetto non valida</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="150"/>
        <source>SOP class does not match the instance</source>
        <translation>la classe SOP non corrisponde all&apos;istanza</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="151"/>
        <source>missing attribute</source>
        <translation>attributo mancante</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="152"/>
        <source>missing attribute value</source>
        <translation>valore di attributo mancante</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="153"/>
        <source>SOP class not supported</source>
        <translation>classe SOP non supportata</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="154"/>
        <source>not authorized</source>
        <translation>non autorizzato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="155"/>
        <source>duplicate invocation</source>
        <translation>invocazione duplicata</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="156"/>
        <source>unrecognized operation</source>
        <translation>operazione non riconosciuta</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="157"/>
        <source>mistyped argument</source>
        <translation>argomento di tipo errato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="158"/>
        <source>resource limitation</source>
        <translation>limitazione delle risorse</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="159"/>
        <source>cancelled</source>
        <translation>annullato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="163"/>
        <source>out of resources</source>
        <translation>risorse esaurite</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="165"/>
        <source>data set does not match SOP class</source>
        <translation>il set di dati non corrisponde alla classe SOP</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="167"/>
        <source>cannot understand</source>
        <translation>non comprensibile</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="168"/>
        <source>failure</source>
        <translation>errore</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="174"/>
        <source>permanent</source>
        <translation>permanente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="175"/>
        <source>transient</source>
        <translation>temporaneo</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="176"/>
        <source>result %1</source>
        <translation>risultato %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="181"/>
        <source>service user</source>
        <translation>utente del servizio</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="183"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="194"/>
        <source>no reason given</source>
        <translation>nessun motivo indicato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="185"/>
        <source>application context name not supported</source>
        <translation>nome del contesto applicativo non supportato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="187"/>
        <source>calling AE title not recognized</source>
        <translation>titolo AE chiamante non riconosciuto</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="189"/>
        <source>called AE title not recognized</source>
        <translation>titolo AE chiamato non riconosciuto</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="192"/>
        <source>service provider (ACSE)</source>
        <translation>fornitore del servizio (ACSE)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="196"/>
        <source>protocol version not supported</source>
        <translation>versione del protocollo non supportata</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="199"/>
        <source>service provider (presentation)</source>
        <translation>fornitore del servizio (presentazione)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="201"/>
        <source>temporary congestion</source>
        <translation>congestione temporanea</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="203"/>
        <source>local limit exceeded</source>
        <translation>limite locale superato</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="206"/>
        <source>source %1</source>
        <translation>origine %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="210"/>
        <source>reason %1</source>
        <translation>motivo %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="211"/>
        <source>the PACS rejected the association (%1; %2; %3)</source>
        <translation>il PACS ha rifiutato l&apos;associazione (%1; %2; %3)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="223"/>
        <source>no connection to the PACS (the connection was refused: nothing answers on this port)</source>
        <translation>nessuna connessione al PACS (connessione rifiutata: nessuno risponde su questa porta)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="226"/>
        <source>no connection to the PACS (no answer within %1 s)</source>
        <translation>nessuna connessione al PACS (nessuna risposta entro %1 s)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="229"/>
        <source>no connection to the PACS (the PACS closed the connection)</source>
        <translation>nessuna connessione al PACS (il PACS ha chiuso la connessione)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="231"/>
        <source>no connection to the PACS (the host name is not known)</source>
        <translation>nessuna connessione al PACS (nome host sconosciuto)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="233"/>
        <source>no connection to the PACS (the host cannot be reached on the network)</source>
        <translation>nessuna connessione al PACS (l&apos;host non è raggiungibile in rete)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="235"/>
        <source>no connection to the PACS (the secured connection failed)</source>
        <translation>nessuna connessione al PACS (la connessione protetta non è riuscita)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="237"/>
        <source>no connection to the PACS (%1)</source>
        <translation>nessuna connessione al PACS (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="242"/>
        <source>the PACS does not accept this kind of object (its SOP class)</source>
        <translation>il PACS non accetta questo tipo di oggetto (la sua classe SOP)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="246"/>
        <source>the PACS does not accept KRIX&apos;s AE title (%1)</source>
        <translation>il PACS non accetta il titolo AE di KRIX (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="248"/>
        <source>the PACS did not answer within %1 s</source>
        <translation>il PACS non ha risposto entro %1 s</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="251"/>
        <source>the PACS answered the echo with a failure (status %1)</source>
        <translation>il PACS ha risposto all&apos;eco con un errore (stato %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="252"/>
        <source>the PACS refused the object: %1 (status %2)</source>
        <translation>il PACS ha rifiutato l&apos;oggetto: %1 (stato %2)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="258"/>
        <source>the object cannot be sent: %1</source>
        <translation>impossibile inviare l&apos;oggetto: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="353"/>
        <source>The outbox %1 cannot note the run of %2: %3</source>
        <translation>La posta in uscita %1 non può annotare l&apos;elaborazione di %2: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="521"/>
        <source>It is tried again.</source>
        <translation>Verrà ritentato.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="564"/>
        <source>The NFO %1 is not read: %2; its DICOM object is not sent.</source>
        <translation>Il NFO %1 non viene letto: %2; il suo oggetto DICOM non viene inviato.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="568"/>
        <source>The NFO %1 cannot be read: %2</source>
        <translation>Impossibile leggere il NFO %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="598"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="608"/>
        <source>The DICOM object %1 is not sent: %2.</source>
        <translation>L&apos;oggetto DICOM %1 non viene inviato: %2.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="974"/>
        <source>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>il titolo AE proprio «%1» non è valido (da 1 a 16 caratteri, senza barra rovesciata)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="976"/>
        <source>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>il titolo AE del PACS «%1» non è valido (da 1 a 16 caratteri, senza barra rovesciata)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="978"/>
        <source>the PACS host &quot;%1&quot; is not valid</source>
        <translation>l&apos;host del PACS «%1» non è valido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="980"/>
        <source>the PACS port %1 is not valid</source>
        <translation>la porta del PACS %1 non è valida</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1027"/>
        <source>%1 image(s) waiting to be handed to the PACS outbox</source>
        <translation>%1 immagine/i in attesa di passare nella posta in uscita del PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1030"/>
        <source>%1 image(s) refused by the PACS</source>
        <translation>%1 immagine/i rifiutata/e dal PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1031"/>
        <source>(kept in %1)</source>
        <translation>(conservata/e in %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="584"/>
        <source>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</source>
        <translation>L&apos;NFO %1 indica l&apos;oggetto DICOM %2, che non appartiene a questo set; non inviato.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="601"/>
        <source>The DICOM object %1 cannot be read: %2</source>
        <translation>Impossibile leggere l&apos;oggetto DICOM %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="619"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="626"/>
        <source>The DICOM object %1 cannot be put in the outbox %2: %3</source>
        <translation>Impossibile mettere l&apos;oggetto DICOM %1 nella posta in uscita %2: %3</translation>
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
        <translation>%1 immagine/i in attesa del PACS</translation>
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
        <translation>nessun paziente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="55"/>
        <source>No patient has been handed over: images are filed without a patient.</source>
        <translation>Nessun paziente è stato trasmesso: le immagini vengono archiviate senza paziente.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>Patient: %1</source>
        <translation>Paziente: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>(no name)</source>
        <translation>(senza nome)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>(none)</source>
        <translation>(nessuno)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="60"/>
        <source>Date of birth: %1</source>
        <translation>Data di nascita: %1</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogFlatField</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="33"/>
        <source>Flat-field calibration</source>
        <translation>Calibrazione del campo piatto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="42"/>
        <source>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</source>
        <translation>Rimuovere qualsiasi oggetto dal fascio. Il sensore acquisisce prima immagini scure senza esposizione, poi richiede esposizioni uniformi: esporre tutto il sensore in modo omogeneo a ogni richiesta, alla distanza abituale e senza oggetto. La vecchia calibrazione resta in uso finché una nuova non ha superato i controlli.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="56"/>
        <source>Dark images:</source>
        <translation>Immagini scure:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="61"/>
        <source>Uniform exposures:</source>
        <translation>Esposizioni uniformi:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="80"/>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="82"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="84"/>
        <source>From files...</source>
        <translation>Da file...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="103"/>
        <source>Press Start to take the images with the connected sensor.</source>
        <translation>Premere Avvia per acquisire le immagini con il sensore collegato.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="173"/>
        <source>No sensor is connected: connect the sensor and wait until it is ready.</source>
        <translation>Nessun sensore collegato: collegare il sensore e attendere che sia pronto.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="178"/>
        <source>These numbers of images cannot be taken.</source>
        <translation>Non è possibile acquisire questi numeri di immagini.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="201"/>
        <source>Dark image %1 of %2: do not expose the sensor.</source>
        <translation>Immagine scura %1 di %2: non esporre il sensore.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="205"/>
        <source>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</source>
        <translation>Esposizione uniforme %1 di %2: esporre ora il sensore, in modo omogeneo, senza oggetto.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="207"/>
        <source>Uniform exposure %1 of %2: the sensor is getting ready...</source>
        <translation>Esposizione uniforme %1 di %2: il sensore si sta preparando...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="219"/>
        <source>Cancelled: the calibration in place was kept.</source>
        <translation>Annullato: la calibrazione esistente è stata mantenuta.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="222"/>
        <source>The images could not be taken.</source>
        <translation>Non è stato possibile acquisire le immagini.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="223"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="246"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="251"/>
        <source>The calibration was not made: %1</source>
        <translation>La calibrazione non è stata eseguita: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="229"/>
        <source>All images taken.</source>
        <translation>Tutte le immagini sono state acquisite.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="232"/>
        <source>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</source>
        <translation>Livello medio %1 conteggi, uniformità: blocchi entro il %2 % della media, %3 pixel morti, %4 pixel saturi.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="239"/>
        <source>The calibration was not made: it failed its checks (%1).
%2</source>
        <translation>La calibrazione non è stata eseguita: non ha superato i controlli (%1).
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="255"/>
        <source>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</source>
        <translation>Calibrazione del campo piatto scritta in %1 da %2 esposizioni e %3 immagini scure.
%4</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions of uniform exposures, without an object</source>
        <translation>Acquisizioni di esposizioni uniformi, senza oggetto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions (*.NFT)</source>
        <translation>Acquisizioni (*.NFT)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogLogger</name>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="14"/>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="22"/>
        <source>Advanced log</source>
        <translation>Registro avanzato</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="32"/>
        <source>Auto scroll</source>
        <translation>Scorrimento automatico</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="199"/>
        <source>Save log file as</source>
        <translation>Salva il file di registro con nome</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Text files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Any files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogManualStep</name>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="6"/>
        <source>Manual step</source>
        <translation>Passo manuale</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="12"/>
        <source>Action</source>
        <translation>Azione</translation>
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
        <translation>Stato</translation>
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
        <translation>Risultato:</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="428"/>
        <source>Last operation elapsed time:</source>
        <translation>Tempo trascorso dell&apos;ultima operazione:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/log/qveltradialogmanualstep.cpp" line="274"/>
        <source>
[... %n more characters not shown]</source>
        <translation>
            <numerusform>
[... %n altro carattere non mostrato]</numerusform>
            <numerusform>
[... altri %n caratteri non mostrati]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QVeltraDialogPassword</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="17"/>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="25"/>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="44"/>
        <source>If you forgot the password:
Please refer to the user&apos;s manual for more information.</source>
        <translation>Se ha dimenticato la password:
Per ulteriori informazioni consulti il manuale d&apos;uso.</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogTechnicalSettings</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="26"/>
        <source>Technical settings</source>
        <translation>Impostazioni tecniche</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="34"/>
        <source>Apply a salt and pepper median</source>
        <translation>Filtro mediano sale e pepe</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="41"/>
        <source>Active demo mode</source>
        <translation>Attiva la modalità demo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="48"/>
        <source>Subtract dark image</source>
        <translation>Sottrai l&apos;immagine di buio</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="55"/>
        <source>Correct dead pixels</source>
        <translation>Correggi i pixel difettosi</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="62"/>
        <source>Apply FFC on acquired images</source>
        <translation>Applica la FFC alle immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="69"/>
        <source>Hide exposure number in setup</source>
        <translation>Nascondi conteggio esposizioni</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="76"/>
        <source>Show exposition information</source>
        <translation>Mostra dati di esposizione</translation>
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
        <translation>Più chiaro</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="140"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="230"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="320"/>
        <source>Factory settings</source>
        <translation>Impostazioni di fabbrica</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="160"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="250"/>
        <source>Darker</source>
        <translation>Più scuro</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="175"/>
        <source>TERAN SERIES IXO</source>
        <translation>TERAN SERIES IXO</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="265"/>
        <source>Photodiode</source>
        <translation>Fotodiodo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="300"/>
        <source>More sensitive</source>
        <translation>Più sensibile</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="340"/>
        <source>Less sensitive</source>
        <translation>Meno sensibile</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="357"/>
        <source>Log level:</source>
        <translation>Livello di registro:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="364"/>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="371"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="378"/>
        <source>Advanced</source>
        <translation>Avanzato</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="415"/>
        <source>Default</source>
        <translation>Valori predefiniti</translation>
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
        <translation>Calibrazione del campo piatto...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="145"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="152"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="155"/>
        <source>The calibration was not made: %1</source>
        <translation>La calibrazione non è stata eseguita: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="149"/>
        <source>The calibration was not made: %1 (%2)</source>
        <translation>La calibrazione non è stata eseguita: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="157"/>
        <source>Flat-field calibration written to %1 (%2).</source>
        <translation>Calibrazione del campo piatto scritta in %1 (%2).</translation>
    </message>
</context>
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="26"/>
        <source>Setup</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="48"/>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="73"/>
        <source>Show preview</source>
        <translation>Mostra l&apos;anteprima</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="85"/>
        <source>Show thumbnails</source>
        <translation>Mostra le miniature</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="97"/>
        <source>Multi-images acquisition mode</source>
        <translation>Modalità di acquisizione multi-immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="104"/>
        <source>Smooth images</source>
        <translation>Leviga le immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="115"/>
        <source>TERAN sensitivity</source>
        <translation>Sensibilità TERAN</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="151"/>
        <source>TERAN² sensitivity</source>
        <translation>Sensibilità TERAN²</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="189"/>
        <source>Image settings</source>
        <translation>Impostazioni dell&apos;immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="198"/>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="237"/>
        <source>Luminosity</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="276"/>
        <source>Contrast</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="315"/>
        <source>Sharpen</source>
        <translation>Nitidezza</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="378"/>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="399"/>
        <source>Images path</source>
        <translation>Cartella delle immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="419"/>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="438"/>
        <source>Output format</source>
        <translation>Formato di uscita</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="448"/>
        <source>Binary</source>
        <translation>Binario</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="456"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="477"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="534"/>
        <source>None</source>
        <translation>Nessuno</translation>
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
        <translation>Grezzo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="487"/>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="495"/>
        <source>8-bit</source>
        <translation>8 bit</translation>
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
        <translation>16 bit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="552"/>
        <source>Data</source>
        <translation>Dati</translation>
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
        <translation>Formato di uscita predefinito</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="620"/>
        <source>Configuration sharing</source>
        <translation>Condivisione della configurazione</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="626"/>
        <source>Share this configuration with all local users</source>
        <translation>Condividi questa configurazione con tutti gli utenti locali</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="633"/>
        <source>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</source>
        <translation>Con questa opzione, per accedere a questa pagina di configurazione sarà necessaria una password (consultare il manuale).</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="660"/>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="723"/>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="741"/>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="764"/>
        <source>Sensor ID</source>
        <translation>ID del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="787"/>
        <source>Hardware ID</source>
        <translation>ID hardware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="810"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="833"/>
        <source>Sensor type</source>
        <translation>Tipo di sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="879"/>
        <source>Sensor size</source>
        <translation>Dimensione del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="902"/>
        <source>Shoots</source>
        <translation>Esposizioni</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="924"/>
        <source>Show Q-Beam Polar information</source>
        <translation>Mostra le informazioni Q-Beam Polar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="931"/>
        <source>Adjust the coefficients of the FFC regarding the energy of the image</source>
        <translation>Regola i coefficienti della FFC in base all&apos;energia dell&apos;immagine</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="938"/>
        <source>Extract FFC from sensor memory</source>
        <translation>Estrai la FFC dalla memoria del sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="961"/>
        <source>Internal voltages</source>
        <translation>Tensioni interne</translation>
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
        <translation>Sensore</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1040"/>
        <source>FPGA - low</source>
        <translation>FPGA - basso</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1075"/>
        <source>FPGA - high</source>
        <translation>FPGA - alto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1116"/>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1151"/>
        <location filename="../src/ui/dialogs/setupaboutpage.cpp" line="60"/>
        <source>Version %1.%2.%3</source>
        <translation>Versione %1.%2.%3</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1230"/>
        <source>Licenses</source>
        <translation>Licenze</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1247"/>
        <source>Version : %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1315"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>Copyright © %1-%2 VELTRA. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupsettingspage.cpp" line="84"/>
        <source>Select image path</source>
        <translation>Seleziona la cartella delle immagini</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="152"/>
        <source>IMPORTANT</source>
        <translation>IMPORTANTE</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="153"/>
        <source>The module has to be restarted to reflect the changes.</source>
        <translation>È necessario riavviare il modulo per applicare le modifiche.</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="15"/>
        <source>FPGA-low</source>
        <translation>FPGA-basso</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="16"/>
        <source>FPGA-high</source>
        <translation>FPGA-alto</translation>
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
        <translation>Posizione del sensore: in alto.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="118"/>
        <source>Sensors position is down.</source>
        <translation>Posizione del sensore: in basso.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="120"/>
        <source>Sensors position is left of the patient.</source>
        <translation>Posizione del sensore: a sinistra del paziente.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="122"/>
        <source>Sensors position is right of the patient.</source>
        <translation>Posizione del sensore: a destra del paziente.</translation>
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
        <translation>Ricostruzione</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="415"/>
        <source>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</source>
        <translation>Lo strumento di ricostruzione non è stato avviato per %1: nessun file per i suoi messaggi in %2 (%3).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="490"/>
        <source>The rebuild tool could not be started for %1: %2</source>
        <translation>Impossibile avviare lo strumento di ricostruzione per %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="493"/>
        <source>The rebuild tool ended abnormally while working on %1.</source>
        <translation>Lo strumento di ricostruzione è terminato in modo anomalo durante l&apos;elaborazione di %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="496"/>
        <source>The rebuild tool failed on %1 (exit code %2).</source>
        <translation>Lo strumento di ricostruzione non è riuscito con %1 (codice di uscita %2).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="506"/>
        <source>The host program receives no NFO for this image. The log KRIX.log tells more.</source>
        <translation>Il programma ospite non riceverà alcun file NFO per questa immagine. Il registro KRIX.log fornisce maggiori dettagli.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="531"/>
        <source>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</source>
        <translation>Nel frattempo non sono riuscite altre %1 ricostruzioni; il registro KRIX.log indica quali.</translation>
    </message>
</context>
<context>
    <name>SetJournal</name>
    <message>
        <location filename="../src/acquisition/setjournal.cpp" line="71"/>
        <source>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</source>
        <translation>L&apos;acquisizione %1 non ha potuto essere annotata tra quelle di questo utente (%2): se la sua ricostruzione viene interrotta, un avvio successivo non la completerà.</translation>
    </message>
</context>
<context>
    <name>StatusRows</name>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="66"/>
        <source>Patient</source>
        <translation>Paziente</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="68"/>
        <source>Sending to the PACS</source>
        <translation>Invio al PACS</translation>
    </message>
</context>
<context>
    <name>StorageNotice</name>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="53"/>
        <source>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</source>
        <translation>Non è possibile leggere lo spazio libero della cartella delle immagini %1: la cartella o il suo disco non sono raggiungibili. Devono essere liberi più di %2 MB.

Rendere raggiungibili la cartella e il suo disco, poi fare doppio clic sull&apos;indicatore per riprendere.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="57"/>
        <source>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</source>
        <translation>Non c&apos;è spazio sufficiente per nuove immagini nella cartella delle immagini %1: %2 MB liberi, ne servono più di %3 MB.

Liberare spazio sul disco di %1, poi fare doppio clic sull&apos;indicatore per riprendere.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="61"/>
        <source>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</source>
        <translation>Le nuove immagini non possono essere scritte nella cartella delle immagini %1.

Consentire la scrittura in %1 o scegliere un&apos;altra cartella delle immagini, poi fare doppio clic sull&apos;indicatore per riprendere.</translation>
    </message>
</context>
</TS>
