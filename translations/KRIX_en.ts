<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AcquisitionRecovery</name>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="72"/>
        <source>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</source>
        <translation>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="74"/>
        <source>The image could not be kept elsewhere either (%1); it is lost.</source>
        <translation>The image could not be kept elsewhere either (%1); it is lost.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="78"/>
        <source>the driver delivered no image</source>
        <translation>the driver delivered no image</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="80"/>
        <source>the folder cannot be created</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="116"/>
        <source>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</source>
        <translation>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="119"/>
        <source>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</source>
        <translation>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="161"/>
        <source>empty file</source>
        <translation>empty file</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="197"/>
        <source>The image kept in %1 could not be stored in %2 yet: %3</source>
        <translation>The image kept in %1 could not be stored in %2 yet: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="207"/>
        <source>The image kept in %1 is now stored in %2 as %3.</source>
        <translation>The image kept in %1 is now stored in %2 as %3.</translation>
    </message>
</context>
<context>
    <name>AcquisitionWriter</name>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="127"/>
        <source>No free file name could be found in the image folder %1.</source>
        <translation>No free file name could be found in the image folder %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="161"/>
        <source>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</source>
        <translation>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="193"/>
        <source>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</source>
        <translation>
            <numerusform>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</numerusform>
            <numerusform>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="246"/>
        <source>The acquisition information %1 could not be written: %2</source>
        <translation>The acquisition information %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>DicomSettingsDialog</name>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="38"/>
        <source>DICOM and PACS</source>
        <translation>DICOM and PACS</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="41"/>
        <source>Write a DICOM object of every image</source>
        <translation>Write a DICOM object of every image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="51"/>
        <source>Test connection</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="54"/>
        <source>Stop the test</source>
        <translation>Stop the test</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="75"/>
        <source>Own AE title:</source>
        <translation>Own AE title:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="76"/>
        <source>PACS AE title:</source>
        <translation>PACS AE title:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="77"/>
        <source>PACS host:</source>
        <translation>PACS host:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="78"/>
        <source>PACS port:</source>
        <translation>PACS port:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="79"/>
        <source>Without a PACS host the objects are only written beside the other images.</source>
        <translation>Without a PACS host the objects are only written beside the other images.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="134"/>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="159"/>
        <source>These settings cannot be used: %1</source>
        <translation>These settings cannot be used: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="165"/>
        <source>Testing the connection...</source>
        <translation>Testing the connection...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>The PACS answers.</source>
        <translation>The PACS answers.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>Test failed: %1</source>
        <translation>Test failed: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="187"/>
        <source>The test was stopped before the PACS answered.</source>
        <translation>The test was stopped before the PACS answered.</translation>
    </message>
</context>
<context>
    <name>FlatFieldCapture</name>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="18"/>
        <source>The sensor stopped answering.</source>
        <translation>The sensor stopped answering.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="20"/>
        <source>No sensor answers.</source>
        <translation>No sensor answers.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="80"/>
        <source>The sensor is no longer connected.</source>
        <translation>The sensor is no longer connected.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="83"/>
        <source>The sensor reported an error.</source>
        <translation>The sensor reported an error.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="123"/>
        <source>The sensor delivered an empty image.</source>
        <translation>The sensor delivered an empty image.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="134"/>
        <source>The sensor delivered an unusable image: %1</source>
        <translation>The sensor delivered an unusable image: %1</translation>
    </message>
</context>
<context>
    <name>GaugeState</name>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="195"/>
        <source>starting</source>
        <translation>starting</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="196"/>
        <source>detecting sensor</source>
        <translation>detecting sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="197"/>
        <source>no sensor</source>
        <translation>no sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="198"/>
        <source>images cannot be stored</source>
        <translation>images cannot be stored</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="199"/>
        <source>sensor found</source>
        <translation>sensor found</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="200"/>
        <source>sensor changed</source>
        <translation>sensor changed</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="201"/>
        <source>setup</source>
        <translation>setup</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="202"/>
        <source>please wait</source>
        <translation>please wait</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="203"/>
        <source>sensor error — restarting</source>
        <translation>sensor error — restarting</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="204"/>
        <source>sensor not responding</source>
        <translation>sensor not responding</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="205"/>
        <source>preparing sensor</source>
        <translation>preparing sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="206"/>
        <source>ready — expose</source>
        <translation>ready — expose</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="207"/>
        <source>acquiring</source>
        <translation>acquiring</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="208"/>
        <source>storing image</source>
        <translation>storing image</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="209"/>
        <source>image stored</source>
        <translation>image stored</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="210"/>
        <source>image stored — ready</source>
        <translation>image stored — ready</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="211"/>
        <source>image stored — sensor restarting</source>
        <translation>image stored — sensor restarting</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="212"/>
        <source>image stored — no sensor</source>
        <translation>image stored — no sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="213"/>
        <source>exposure lost — take it again</source>
        <translation>exposure lost — take it again</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Opens the settings of the sensors and of the images.</source>
        <translation>Opens the settings of the sensors and of the images.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Close KRIX</source>
        <translation>Close KRIX</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Ends the acquisition module.</source>
        <translation>Ends the acquisition module.</translation>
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
        <translation>Images</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="198"/>
        <source>Number of images</source>
        <translation>Number of images</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="199"/>
        <source>Last image</source>
        <translation>Last image</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="200"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="307"/>
        <source>error</source>
        <translation>error</translation>
    </message>
</context>
<context>
    <name>NEV5WClass</name>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="22"/>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="27"/>
        <location filename="../src/ui/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PacsOutbox</name>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="774"/>
        <source>another KRIX of this user is sending them</source>
        <translation>another KRIX of this user is sending them</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="275"/>
        <source>the DICOM library cannot be loaded (%1)</source>
        <translation>the DICOM library cannot be loaded (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="145"/>
        <source>no such attribute</source>
        <translation>no such attribute</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="146"/>
        <source>invalid attribute value</source>
        <translation>invalid attribute value</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="147"/>
        <source>processing failure</source>
        <translation>processing failure</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="148"/>
        <source>duplicate SOP instance</source>
        <translation>duplicate SOP instance</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="149"/>
        <source>invalid object instance</source>
        <translation>invalid object instance</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="150"/>
        <source>SOP class does not match the instance</source>
        <translation>SOP class does not match the instance</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="151"/>
        <source>missing attribute</source>
        <translation>missing attribute</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="152"/>
        <source>missing attribute value</source>
        <translation>missing attribute value</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="153"/>
        <source>SOP class not supported</source>
        <translation>SOP class not supported</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="154"/>
        <source>not authorized</source>
        <translation>not authorized</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="155"/>
        <source>duplicate invocation</source>
        <translation>duplicate invocation</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="156"/>
        <source>unrecognized operation</source>
        <translation>unrecognized operation</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="157"/>
        <source>mistyped argument</source>
        <translation>mistyped argument</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="158"/>
        <source>resource limitation</source>
        <translation>resource limitation</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="159"/>
        <source>cancelled</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="163"/>
        <source>out of resources</source>
        <translation>out of resources</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="165"/>
        <source>data set does not match SOP class</source>
        <translation>data set does not match SOP class</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="167"/>
        <source>cannot understand</source>
        <translation>cannot understand</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="168"/>
        <source>failure</source>
        <translation>failure</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="174"/>
        <source>permanent</source>
        <translation>permanent</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="175"/>
        <source>transient</source>
        <translation>transient</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="176"/>
        <source>result %1</source>
        <translation>result %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="181"/>
        <source>service user</source>
        <translation>service user</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="183"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="194"/>
        <source>no reason given</source>
        <translation>no reason given</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="185"/>
        <source>application context name not supported</source>
        <translation>application context name not supported</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="187"/>
        <source>calling AE title not recognized</source>
        <translation>calling AE title not recognized</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="189"/>
        <source>called AE title not recognized</source>
        <translation>called AE title not recognized</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="192"/>
        <source>service provider (ACSE)</source>
        <translation>service provider (ACSE)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="196"/>
        <source>protocol version not supported</source>
        <translation>protocol version not supported</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="199"/>
        <source>service provider (presentation)</source>
        <translation>service provider (presentation)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="201"/>
        <source>temporary congestion</source>
        <translation>temporary congestion</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="203"/>
        <source>local limit exceeded</source>
        <translation>local limit exceeded</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="206"/>
        <source>source %1</source>
        <translation>source %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="210"/>
        <source>reason %1</source>
        <translation>reason %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="211"/>
        <source>the PACS rejected the association (%1; %2; %3)</source>
        <translation>the PACS rejected the association (%1; %2; %3)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="223"/>
        <source>no connection to the PACS (the connection was refused: nothing answers on this port)</source>
        <translation>no connection to the PACS (the connection was refused: nothing answers on this port)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="226"/>
        <source>no connection to the PACS (no answer within %1 s)</source>
        <translation>no connection to the PACS (no answer within %1 s)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="229"/>
        <source>no connection to the PACS (the PACS closed the connection)</source>
        <translation>no connection to the PACS (the PACS closed the connection)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="231"/>
        <source>no connection to the PACS (the host name is not known)</source>
        <translation>no connection to the PACS (the host name is not known)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="233"/>
        <source>no connection to the PACS (the host cannot be reached on the network)</source>
        <translation>no connection to the PACS (the host cannot be reached on the network)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="235"/>
        <source>no connection to the PACS (the secured connection failed)</source>
        <translation>no connection to the PACS (the secured connection failed)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="237"/>
        <source>no connection to the PACS (%1)</source>
        <translation>no connection to the PACS (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="242"/>
        <source>the PACS does not accept this kind of object (its SOP class)</source>
        <translation>the PACS does not accept this kind of object (its SOP class)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="246"/>
        <source>the PACS does not accept KRIX&apos;s AE title (%1)</source>
        <translation>the PACS does not accept KRIX&apos;s AE title (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="248"/>
        <source>the PACS did not answer within %1 s</source>
        <translation>the PACS did not answer within %1 s</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="251"/>
        <source>the PACS answered the echo with a failure (status %1)</source>
        <translation>the PACS answered the echo with a failure (status %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="252"/>
        <source>the PACS refused the object: %1 (status %2)</source>
        <translation>the PACS refused the object: %1 (status %2)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="258"/>
        <source>the object cannot be sent: %1</source>
        <translation>the object cannot be sent: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="353"/>
        <source>The outbox %1 cannot note the run of %2: %3</source>
        <translation>The outbox %1 cannot note the run of %2: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="521"/>
        <source>It is tried again.</source>
        <translation>It is tried again.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="564"/>
        <source>The NFO %1 is not read: %2; its DICOM object is not sent.</source>
        <translation>The NFO %1 is not read: %2; its DICOM object is not sent.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="568"/>
        <source>The NFO %1 cannot be read: %2</source>
        <translation>The NFO %1 cannot be read: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="598"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="608"/>
        <source>The DICOM object %1 is not sent: %2.</source>
        <translation>The DICOM object %1 is not sent: %2.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="974"/>
        <source>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="976"/>
        <source>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="978"/>
        <source>the PACS host &quot;%1&quot; is not valid</source>
        <translation>the PACS host &quot;%1&quot; is not valid</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="980"/>
        <source>the PACS port %1 is not valid</source>
        <translation>the PACS port %1 is not valid</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1027"/>
        <source>%1 image(s) waiting to be handed to the PACS outbox</source>
        <translation>%1 image(s) waiting to be handed to the PACS outbox</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1030"/>
        <source>%1 image(s) refused by the PACS</source>
        <translation>%1 image(s) refused by the PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1031"/>
        <source>(kept in %1)</source>
        <translation>(kept in %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="584"/>
        <source>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</source>
        <translation>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="601"/>
        <source>The DICOM object %1 cannot be read: %2</source>
        <translation>The DICOM object %1 cannot be read: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="619"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="626"/>
        <source>The DICOM object %1 cannot be put in the outbox %2: %3</source>
        <translation>The DICOM object %1 cannot be put in the outbox %2: %3</translation>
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
        <translation>%1 image(s) waiting for the PACS</translation>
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
        <translation>no patient</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="55"/>
        <source>No patient has been handed over: images are filed without a patient.</source>
        <translation>No patient has been handed over: images are filed without a patient.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>Patient: %1</source>
        <translation>Patient: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>(no name)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="60"/>
        <source>Date of birth: %1</source>
        <translation>Date of birth: %1</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogFlatField</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="33"/>
        <source>Flat-field calibration</source>
        <translation>Flat-field calibration</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="42"/>
        <source>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</source>
        <translation>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="56"/>
        <source>Dark images:</source>
        <translation>Dark images:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="61"/>
        <source>Uniform exposures:</source>
        <translation>Uniform exposures:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="80"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="82"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="84"/>
        <source>From files...</source>
        <translation>From files...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="103"/>
        <source>Press Start to take the images with the connected sensor.</source>
        <translation>Press Start to take the images with the connected sensor.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="173"/>
        <source>No sensor is connected: connect the sensor and wait until it is ready.</source>
        <translation>No sensor is connected: connect the sensor and wait until it is ready.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="178"/>
        <source>These numbers of images cannot be taken.</source>
        <translation>These numbers of images cannot be taken.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="201"/>
        <source>Dark image %1 of %2: do not expose the sensor.</source>
        <translation>Dark image %1 of %2: do not expose the sensor.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="205"/>
        <source>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</source>
        <translation>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="207"/>
        <source>Uniform exposure %1 of %2: the sensor is getting ready...</source>
        <translation>Uniform exposure %1 of %2: the sensor is getting ready...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="219"/>
        <source>Cancelled: the calibration in place was kept.</source>
        <translation>Cancelled: the calibration in place was kept.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="222"/>
        <source>The images could not be taken.</source>
        <translation>The images could not be taken.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="223"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="246"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="251"/>
        <source>The calibration was not made: %1</source>
        <translation>The calibration was not made: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="229"/>
        <source>All images taken.</source>
        <translation>All images taken.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="232"/>
        <source>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</source>
        <translation>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="239"/>
        <source>The calibration was not made: it failed its checks (%1).
%2</source>
        <translation>The calibration was not made: it failed its checks (%1).
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="255"/>
        <source>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</source>
        <translation>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions of uniform exposures, without an object</source>
        <translation>Acquisitions of uniform exposures, without an object</translation>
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
        <translation>Log</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="22"/>
        <source>Advanced log</source>
        <translation>Advanced log</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="32"/>
        <source>Auto scroll</source>
        <translation>Auto scroll</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="199"/>
        <source>Save log file as</source>
        <translation>Save log file as</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Text files (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Any files (*)</source>
        <translation>Any files (*)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogManualStep</name>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="6"/>
        <source>Manual step</source>
        <translation>Manual step</translation>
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
        <translation>Result:</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="428"/>
        <source>Last operation elapsed time:</source>
        <translation>Last operation elapsed time:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/log/qveltradialogmanualstep.cpp" line="274"/>
        <source>
[... %n more characters not shown]</source>
        <translation>
            <numerusform>
[... %n more characters not shown]</numerusform>
            <numerusform>
[... %n more characters not shown]</numerusform>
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
        <translation>If you forgot the password:
Please refer to the user&apos;s manual for more information.</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogTechnicalSettings</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="26"/>
        <source>Technical settings</source>
        <translation>Technical settings</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="34"/>
        <source>Apply a salt and pepper median</source>
        <translation>Apply a salt and pepper median</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="41"/>
        <source>Active demo mode</source>
        <translation>Active demo mode</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="48"/>
        <source>Subtract dark image</source>
        <translation>Subtract dark image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="55"/>
        <source>Correct dead pixels</source>
        <translation>Correct dead pixels</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="62"/>
        <source>Apply FFC on acquired images</source>
        <translation>Apply FFC on acquired images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="69"/>
        <source>Hide exposure number in setup</source>
        <translation>Hide exposure number in setup</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="76"/>
        <source>Show exposition information</source>
        <translation>Show exposition information</translation>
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
        <translation>Lighter</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="140"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="230"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="320"/>
        <source>Factory settings</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="160"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="250"/>
        <source>Darker</source>
        <translation>Darker</translation>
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
        <translation>More sensitive</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="340"/>
        <source>Less sensitive</source>
        <translation>Less sensitive</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="357"/>
        <source>Log level:</source>
        <translation>Log level:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="364"/>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="371"/>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="378"/>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="415"/>
        <source>Default</source>
        <translation>Default</translation>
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
        <translation>Flat-field calibration...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="145"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="152"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="155"/>
        <source>The calibration was not made: %1</source>
        <translation>The calibration was not made: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="149"/>
        <source>The calibration was not made: %1 (%2)</source>
        <translation>The calibration was not made: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="157"/>
        <source>Flat-field calibration written to %1 (%2).</source>
        <translation>Flat-field calibration written to %1 (%2).</translation>
    </message>
</context>
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="419"/>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="26"/>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="48"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="73"/>
        <source>Show preview</source>
        <translation>Show preview</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="85"/>
        <source>Show thumbnails</source>
        <translation>Show thumbnails</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="97"/>
        <source>Multi-images acquisition mode</source>
        <translation>Multi-images acquisition mode</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="104"/>
        <source>Smooth images</source>
        <translation>Smooth images</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="115"/>
        <source>TERAN sensitivity</source>
        <translation>TERAN sensitivity</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="151"/>
        <source>TERAN² sensitivity</source>
        <translation>TERAN² sensitivity</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="189"/>
        <source>Image settings</source>
        <translation>Image settings</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="198"/>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="237"/>
        <source>Luminosity</source>
        <translation>Luminosity</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="276"/>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="315"/>
        <source>Sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="378"/>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="399"/>
        <source>Images path</source>
        <translation>Images path</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="438"/>
        <source>Output format</source>
        <translation>Output format</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="448"/>
        <source>Binary</source>
        <translation>Binary</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="456"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="477"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="534"/>
        <source>None</source>
        <translation>None</translation>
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
        <translation>Raw</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="487"/>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="495"/>
        <source>8-bit</source>
        <translation>8-bit</translation>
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
        <translation>16-bit</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="552"/>
        <source>Data</source>
        <translation>Data</translation>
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
        <translation>Default output format</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="620"/>
        <source>Configuration sharing</source>
        <translation>Configuration sharing</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="626"/>
        <source>Share this configuration with all local users</source>
        <translation>Share this configuration with all local users</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="633"/>
        <source>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</source>
        <translation>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="660"/>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="723"/>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="741"/>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="764"/>
        <source>Sensor ID</source>
        <translation>Sensor ID</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="787"/>
        <source>Hardware ID</source>
        <translation>Hardware ID</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="810"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="833"/>
        <source>Sensor type</source>
        <translation>Sensor type</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="879"/>
        <source>Sensor size</source>
        <translation>Sensor size</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="902"/>
        <source>Shoots</source>
        <translation>Shoots</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="924"/>
        <source>Show Q-Beam Polar information</source>
        <translation>Show Q-Beam Polar information</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="931"/>
        <source>Adjust the coefficients of the FFC regarding the energy of the image</source>
        <translation>Adjust the coefficients of the FFC regarding the energy of the image</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="938"/>
        <source>Extract FFC from sensor memory</source>
        <translation>Extract FFC from sensor memory</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="961"/>
        <source>Internal voltages</source>
        <translation>Internal voltages</translation>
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
        <translation>FPGA - low</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1075"/>
        <source>FPGA - high</source>
        <translation>FPGA - high</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1116"/>
        <source>About</source>
        <translation>About</translation>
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
        <translation>Licenses</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1247"/>
        <source>Version : %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1315"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Copyright © %1-%2 VELTRA. All rights reserved.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupsettingspage.cpp" line="84"/>
        <source>Select image path</source>
        <translation>Select image path</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="152"/>
        <source>IMPORTANT</source>
        <translation>IMPORTANT</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="153"/>
        <source>The module has to be restarted to reflect the changes.</source>
        <translation>The module has to be restarted to reflect the changes.</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="15"/>
        <source>FPGA-low</source>
        <translation>FPGA-low</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="16"/>
        <source>FPGA-high</source>
        <translation>FPGA-high</translation>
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
        <translation>Sensors position is up.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="118"/>
        <source>Sensors position is down.</source>
        <translation>Sensors position is down.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="120"/>
        <source>Sensors position is left of the patient.</source>
        <translation>Sensors position is left of the patient.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="122"/>
        <source>Sensors position is right of the patient.</source>
        <translation>Sensors position is right of the patient.</translation>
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
        <translation>Rebuild</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="415"/>
        <source>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</source>
        <translation>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="490"/>
        <source>The rebuild tool could not be started for %1: %2</source>
        <translation>The rebuild tool could not be started for %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="493"/>
        <source>The rebuild tool ended abnormally while working on %1.</source>
        <translation>The rebuild tool ended abnormally while working on %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="496"/>
        <source>The rebuild tool failed on %1 (exit code %2).</source>
        <translation>The rebuild tool failed on %1 (exit code %2).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="506"/>
        <source>The host program receives no NFO for this image. The log KRIX.log tells more.</source>
        <translation>The host program receives no NFO for this image. The log KRIX.log tells more.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="531"/>
        <source>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</source>
        <translation>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</translation>
    </message>
</context>
<context>
    <name>SetJournal</name>
    <message>
        <location filename="../src/acquisition/setjournal.cpp" line="71"/>
        <source>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</source>
        <translation>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</translation>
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
        <translation>Sending to the PACS</translation>
    </message>
</context>
<context>
    <name>StorageNotice</name>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="53"/>
        <source>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</source>
        <translation>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="57"/>
        <source>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</source>
        <translation>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="61"/>
        <source>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</source>
        <translation>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</translation>
    </message>
</context>
</TS>
