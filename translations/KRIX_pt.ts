<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AcquisitionRecovery</name>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="72"/>
        <source>The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.</source>
        <translation>A imagem que não pôde ser guardada em %1 também não pôde ser conservada em %2: %3. Perdeu-se.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="74"/>
        <source>The image could not be kept elsewhere either (%1); it is lost.</source>
        <translation>A imagem também não pôde ser conservada noutro local (%1); perdeu-se.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="78"/>
        <source>the driver delivered no image</source>
        <translation>o controlador não entregou nenhuma imagem</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="80"/>
        <source>the folder cannot be created</source>
        <translation>não é possível criar a pasta</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="116"/>
        <source>The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its sidecar once the folder can be written again.</source>
        <translation>A imagem que não pôde ser guardada em %1 está conservada em %2 (%3); será guardada lá com o seu ficheiro de informações assim que for possível voltar a escrever na pasta.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="119"/>
        <source>The image was kept in %1.
It is stored in the image folder once that folder can be written again.</source>
        <translation>A imagem foi conservada em %1.
Será guardada na pasta das imagens assim que for possível voltar a escrever nela.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="161"/>
        <source>empty file</source>
        <translation>ficheiro vazio</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="197"/>
        <source>The image kept in %1 could not be stored in %2 yet: %3</source>
        <translation>A imagem conservada em %1 ainda não pôde ser guardada em %2: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionrecovery.cpp" line="207"/>
        <source>The image kept in %1 is now stored in %2 as %3.</source>
        <translation>A imagem conservada em %1 está agora guardada em %2 como %3.</translation>
    </message>
</context>
<context>
    <name>AcquisitionWriter</name>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="127"/>
        <source>No free file name could be found in the image folder %1.</source>
        <translation>Nenhum nome de arquivo livre foi encontrado na pasta das imagens %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="161"/>
        <source>The image %1 could not be stored as TIFF (%2) nor as PNG (%3).</source>
        <translation>A imagem %1 não pôde ser guardada nem como TIFF (%2) nem como PNG (%3).</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="193"/>
        <source>%n character(s) that no sidecar can hold (NUL, unpaired surrogate) were replaced by U+FFFD.</source>
        <translation>
            <numerusform>%n carácter que nenhum ficheiro de informações pode conter (NUL, substituto sem par) foi substituído por U+FFFD.</numerusform>
            <numerusform>%n caracteres que nenhum ficheiro de informações pode conter (NUL, substituto sem par) foram substituídos por U+FFFD.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/acquisition/acquisitionwriter.cpp" line="246"/>
        <source>The acquisition information %1 could not be written: %2</source>
        <translation>Não foi possível gravar as informações de aquisição %1: %2</translation>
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
        <translation>Escrever um objeto DICOM de cada imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="51"/>
        <source>Test connection</source>
        <translation>Testar a ligação</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="54"/>
        <source>Stop the test</source>
        <translation>Parar o teste</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="75"/>
        <source>Own AE title:</source>
        <translation>Título AE próprio:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="76"/>
        <source>PACS AE title:</source>
        <translation>Título AE do PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="77"/>
        <source>PACS host:</source>
        <translation>Anfitrião do PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="78"/>
        <source>PACS port:</source>
        <translation>Porta do PACS:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="79"/>
        <source>Without a PACS host the objects are only written beside the other images.</source>
        <translation>Sem anfitrião do PACS, os objetos são apenas escritos junto às outras imagens.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="134"/>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="159"/>
        <source>These settings cannot be used: %1</source>
        <translation>Estas definições não podem ser usadas: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="165"/>
        <source>Testing the connection...</source>
        <translation>A testar a ligação...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>The PACS answers.</source>
        <translation>O PACS responde.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="173"/>
        <source>Test failed: %1</source>
        <translation>O teste falhou: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/dicomsettingsdialog.cpp" line="187"/>
        <source>The test was stopped before the PACS answered.</source>
        <translation>O teste foi parado antes de o PACS responder.</translation>
    </message>
</context>
<context>
    <name>FlatFieldCapture</name>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="18"/>
        <source>The sensor stopped answering.</source>
        <translation>O sensor deixou de responder.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="20"/>
        <source>No sensor answers.</source>
        <translation>Nenhum sensor responde.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="80"/>
        <source>The sensor is no longer connected.</source>
        <translation>O sensor já não está ligado.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="83"/>
        <source>The sensor reported an error.</source>
        <translation>O sensor comunicou um erro.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="123"/>
        <source>The sensor delivered an empty image.</source>
        <translation>O sensor entregou uma imagem vazia.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/flatfieldcapture.cpp" line="134"/>
        <source>The sensor delivered an unusable image: %1</source>
        <translation>O sensor entregou uma imagem inutilizável: %1</translation>
    </message>
</context>
<context>
    <name>GaugeState</name>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="195"/>
        <source>starting</source>
        <translation>a iniciar</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="196"/>
        <source>detecting sensor</source>
        <translation>a procurar o sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="197"/>
        <source>no sensor</source>
        <translation>nenhum sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="198"/>
        <source>images cannot be stored</source>
        <translation>impossível guardar</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="199"/>
        <source>sensor found</source>
        <translation>sensor encontrado</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="200"/>
        <source>sensor changed</source>
        <translation>sensor alterado</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="201"/>
        <source>setup</source>
        <translation>configuração</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="202"/>
        <source>please wait</source>
        <translation>aguarde</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="203"/>
        <source>sensor error — restarting</source>
        <translation>erro do sensor — a reiniciar</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="204"/>
        <source>sensor not responding</source>
        <translation>o sensor não responde</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="205"/>
        <source>preparing sensor</source>
        <translation>a preparar o sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="206"/>
        <source>ready — expose</source>
        <translation>pronto — exponha</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="207"/>
        <source>acquiring</source>
        <translation>a adquirir</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="208"/>
        <source>storing image</source>
        <translation>a guardar a imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="209"/>
        <source>image stored</source>
        <translation>imagem guardada</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="210"/>
        <source>image stored — ready</source>
        <translation>imagem guardada — pronto</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="211"/>
        <source>image stored — sensor restarting</source>
        <translation>imagem guardada — a reiniciar o sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="212"/>
        <source>image stored — no sensor</source>
        <translation>imagem guardada — nenhum sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/gaugestate.cpp" line="213"/>
        <source>exposure lost — take it again</source>
        <translation>exposição perdida — repita-a</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Settings</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="190"/>
        <source>Opens the settings of the sensors and of the images.</source>
        <translation>Abre a configuração dos sensores e das imagens.</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Close KRIX</source>
        <translation>Fechar o KRIX</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="191"/>
        <source>Ends the acquisition module.</source>
        <translation>Termina o módulo de aquisição.</translation>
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
        <translation>Imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="198"/>
        <source>Number of images</source>
        <translation>Número de imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="199"/>
        <source>Last image</source>
        <translation>Última imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="200"/>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.cpp" line="307"/>
        <source>error</source>
        <translation>Erro</translation>
    </message>
</context>
<context>
    <name>NEV5WClass</name>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="22"/>
        <source>Setup</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <location filename="../src/ui/mainwindow.ui" line="27"/>
        <location filename="../src/ui/mainwindow.ui" line="60"/>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>PacsOutbox</name>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="774"/>
        <source>another KRIX of this user is sending them</source>
        <translation>outro KRIX deste utilizador está a enviá-los</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="275"/>
        <source>the DICOM library cannot be loaded (%1)</source>
        <translation>não é possível carregar a biblioteca DICOM (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="145"/>
        <source>no such attribute</source>
        <translation>atributo inexistente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="146"/>
        <source>invalid attribute value</source>
        <translation>valor de atributo inválido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="147"/>
        <source>processing failure</source>
        <translation>falha de processamento</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="148"/>
        <source>duplicate SOP instance</source>
        <translation>instância SOP duplicada</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="149"/>
        <source>invalid object instance</source>
        <translation>instância de objeto inválida</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="150"/>
        <source>SOP class does not match the instance</source>
        <translation>a classe SOP não corresponde à instância</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="151"/>
        <source>missing attribute</source>
        <translation>atributo em falta</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="152"/>
        <source>missing attribute value</source>
        <translation>valor de atributo em falta</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="153"/>
        <source>SOP class not supported</source>
        <translation>classe SOP não suportada</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="154"/>
        <source>not authorized</source>
        <translation>não autorizado</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="155"/>
        <source>duplicate invocation</source>
        <translation>invocação duplicada</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="156"/>
        <source>unrecognized operation</source>
        <translation>operação não reconhecida</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="157"/>
        <source>mistyped argument</source>
        <translation>argumento de tipo incorreto</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="158"/>
        <source>resource limitation</source>
        <translation>limitação de recursos</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="159"/>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="163"/>
        <source>out of resources</source>
        <translation>sem recursos</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="165"/>
        <source>data set does not match SOP class</source>
        <translation>o conjunto de dados não corresponde à classe SOP</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="167"/>
        <source>cannot understand</source>
        <translation>não é possível compreender</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="168"/>
        <source>failure</source>
        <translation>falha</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="174"/>
        <source>permanent</source>
        <translation>permanente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="175"/>
        <source>transient</source>
        <translation>temporário</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="176"/>
        <source>result %1</source>
        <translation>resultado %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="181"/>
        <source>service user</source>
        <translation>utilizador do serviço</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="183"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="194"/>
        <source>no reason given</source>
        <translation>nenhum motivo indicado</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="185"/>
        <source>application context name not supported</source>
        <translation>nome de contexto de aplicação não suportado</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="187"/>
        <source>calling AE title not recognized</source>
        <translation>título AE chamador não reconhecido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="189"/>
        <source>called AE title not recognized</source>
        <translation>título AE chamado não reconhecido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="192"/>
        <source>service provider (ACSE)</source>
        <translation>fornecedor do serviço (ACSE)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="196"/>
        <source>protocol version not supported</source>
        <translation>versão de protocolo não suportada</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="199"/>
        <source>service provider (presentation)</source>
        <translation>fornecedor do serviço (apresentação)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="201"/>
        <source>temporary congestion</source>
        <translation>congestionamento temporário</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="203"/>
        <source>local limit exceeded</source>
        <translation>limite local excedido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="206"/>
        <source>source %1</source>
        <translation>origem %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="210"/>
        <source>reason %1</source>
        <translation>motivo %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="211"/>
        <source>the PACS rejected the association (%1; %2; %3)</source>
        <translation>o PACS rejeitou a associação (%1; %2; %3)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="223"/>
        <source>no connection to the PACS (the connection was refused: nothing answers on this port)</source>
        <translation>sem ligação ao PACS (ligação recusada: nada responde nesta porta)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="226"/>
        <source>no connection to the PACS (no answer within %1 s)</source>
        <translation>sem ligação ao PACS (sem resposta em %1 s)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="229"/>
        <source>no connection to the PACS (the PACS closed the connection)</source>
        <translation>sem ligação ao PACS (o PACS fechou a ligação)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="231"/>
        <source>no connection to the PACS (the host name is not known)</source>
        <translation>sem ligação ao PACS (nome de anfitrião desconhecido)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="233"/>
        <source>no connection to the PACS (the host cannot be reached on the network)</source>
        <translation>sem ligação ao PACS (o anfitrião não está acessível na rede)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="235"/>
        <source>no connection to the PACS (the secured connection failed)</source>
        <translation>sem ligação ao PACS (a ligação segura falhou)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="237"/>
        <source>no connection to the PACS (%1)</source>
        <translation>sem ligação ao PACS (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="242"/>
        <source>the PACS does not accept this kind of object (its SOP class)</source>
        <translation>o PACS não aceita este tipo de objeto (a sua classe SOP)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="246"/>
        <source>the PACS does not accept KRIX&apos;s AE title (%1)</source>
        <translation>o PACS não aceita o título AE do KRIX (%1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="248"/>
        <source>the PACS did not answer within %1 s</source>
        <translation>o PACS não respondeu em %1 s</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="251"/>
        <source>the PACS answered the echo with a failure (status %1)</source>
        <translation>o PACS respondeu ao eco com uma falha (estado %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="252"/>
        <source>the PACS refused the object: %1 (status %2)</source>
        <translation>o PACS recusou o objeto: %1 (estado %2)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="258"/>
        <source>the object cannot be sent: %1</source>
        <translation>não é possível enviar o objeto: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="353"/>
        <source>The outbox %1 cannot note the run of %2: %3</source>
        <translation>A caixa de saída %1 não pode anotar o processamento de %2: %3</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="521"/>
        <source>It is tried again.</source>
        <translation>Será tentado de novo.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="564"/>
        <source>The NFO %1 is not read: %2; its DICOM object is not sent.</source>
        <translation>O NFO %1 não é lido: %2; o seu objeto DICOM não é enviado.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="568"/>
        <source>The NFO %1 cannot be read: %2</source>
        <translation>Não é possível ler o NFO %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="598"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="608"/>
        <source>The DICOM object %1 is not sent: %2.</source>
        <translation>O objeto DICOM %1 não é enviado: %2.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="974"/>
        <source>the own AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>o título AE próprio «%1» não é válido (1 a 16 caracteres, sem barra invertida)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="976"/>
        <source>the PACS AE title &quot;%1&quot; is not valid (1 to 16 characters, no backslash)</source>
        <translation>o título AE do PACS «%1» não é válido (1 a 16 caracteres, sem barra invertida)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="978"/>
        <source>the PACS host &quot;%1&quot; is not valid</source>
        <translation>o anfitrião do PACS «%1» não é válido</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="980"/>
        <source>the PACS port %1 is not valid</source>
        <translation>a porta do PACS %1 não é válida</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1027"/>
        <source>%1 image(s) waiting to be handed to the PACS outbox</source>
        <translation>%1 imagem(ns) à espera de passar para a caixa de saída do PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1030"/>
        <source>%1 image(s) refused by the PACS</source>
        <translation>%1 imagem(ns) recusada(s) pelo PACS</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="1031"/>
        <source>(kept in %1)</source>
        <translation>(conservada(s) em %1)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="584"/>
        <source>The NFO %1 names the DICOM object %2, which is not the set&apos;s own; not sent.</source>
        <translation>O NFO %1 indica o objeto DICOM %2, que não é o deste conjunto; não enviado.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="601"/>
        <source>The DICOM object %1 cannot be read: %2</source>
        <translation>Não é possível ler o objeto DICOM %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="619"/>
        <location filename="../src/acquisition/pacsoutbox.cpp" line="626"/>
        <source>The DICOM object %1 cannot be put in the outbox %2: %3</source>
        <translation>Não é possível colocar o objeto DICOM %1 na caixa de saída %2: %3</translation>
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
        <translation>%1 imagem(ns) à espera do PACS</translation>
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
        <translation>nenhum paciente</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="55"/>
        <source>No patient has been handed over: images are filed without a patient.</source>
        <translation>Nenhum paciente foi transmitido: as imagens são arquivadas sem paciente.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>Patient: %1</source>
        <translation>Paciente: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="57"/>
        <source>(no name)</source>
        <translation>(sem nome)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="58"/>
        <source>(none)</source>
        <translation>(nenhum)</translation>
    </message>
    <message>
        <location filename="../src/acquisition/patientbanner.cpp" line="60"/>
        <source>Date of birth: %1</source>
        <translation>Data de nascimento: %1</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogFlatField</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="33"/>
        <source>Flat-field calibration</source>
        <translation>Calibração de campo plano</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="42"/>
        <source>Remove any object from the beam. The sensor first takes dark images without an exposure, then asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual distance and without an object. The old calibration stays in place until a new one has passed its checks.</source>
        <translation>Retire qualquer objeto do feixe. O sensor tira primeiro imagens escuras sem exposição e depois pede exposições uniformes: exponha todo o sensor de forma homogénea sempre que o pedir, à distância habitual e sem objeto. A calibração anterior mantém-se até uma nova passar as verificações.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="56"/>
        <source>Dark images:</source>
        <translation>Imagens escuras:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="61"/>
        <source>Uniform exposures:</source>
        <translation>Exposições uniformes:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="80"/>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="82"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="84"/>
        <source>From files...</source>
        <translation>A partir de ficheiros...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="103"/>
        <source>Press Start to take the images with the connected sensor.</source>
        <translation>Prima Iniciar para tirar as imagens com o sensor ligado.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="173"/>
        <source>No sensor is connected: connect the sensor and wait until it is ready.</source>
        <translation>Nenhum sensor ligado: ligue o sensor e aguarde até estar pronto.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="178"/>
        <source>These numbers of images cannot be taken.</source>
        <translation>Não é possível tirar estas quantidades de imagens.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="201"/>
        <source>Dark image %1 of %2: do not expose the sensor.</source>
        <translation>Imagem escura %1 de %2: não exponha o sensor.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="205"/>
        <source>Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.</source>
        <translation>Exposição uniforme %1 de %2: exponha agora o sensor, de forma homogénea, sem objeto.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="207"/>
        <source>Uniform exposure %1 of %2: the sensor is getting ready...</source>
        <translation>Exposição uniforme %1 de %2: o sensor está a preparar-se...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="219"/>
        <source>Cancelled: the calibration in place was kept.</source>
        <translation>Cancelado: a calibração existente foi mantida.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="222"/>
        <source>The images could not be taken.</source>
        <translation>Não foi possível tirar as imagens.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="223"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="246"/>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="251"/>
        <source>The calibration was not made: %1</source>
        <translation>A calibração não foi feita: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="229"/>
        <source>All images taken.</source>
        <translation>Todas as imagens foram tiradas.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="232"/>
        <source>Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, %4 saturated pixels.</source>
        <translation>Nível médio %1 contagens, uniformidade: blocos dentro de %2 % da média, %3 píxeis mortos, %4 píxeis saturados.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="239"/>
        <source>The calibration was not made: it failed its checks (%1).
%2</source>
        <translation>A calibração não foi feita: não passou as verificações (%1).
%2</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="255"/>
        <source>Flat-field calibration written to %1 from %2 exposures and %3 dark images.
%4</source>
        <translation>Calibração de campo plano escrita em %1 a partir de %2 exposições e %3 imagens escuras.
%4</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions of uniform exposures, without an object</source>
        <translation>Aquisições de exposições uniformes, sem objeto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogflatfield.cpp" line="268"/>
        <source>Acquisitions (*.NFT)</source>
        <translation>Aquisições (*.NFT)</translation>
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
        <translation>Registro avançado</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.ui" line="32"/>
        <source>Auto scroll</source>
        <translation>Rolagem automática</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="199"/>
        <source>Save log file as</source>
        <translation>Salvar o arquivo de registro como</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Text files (*.txt)</source>
        <translation>Arquivos de texto (*.txt)</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialoglogger.cpp" line="202"/>
        <source>Any files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogManualStep</name>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="6"/>
        <source>Manual step</source>
        <translation>Passo manual</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="12"/>
        <source>Action</source>
        <translation>Ação</translation>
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
        <translation>Estado</translation>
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
        <translation>Resultado:</translation>
    </message>
    <message>
        <location filename="../src/ui/log/qveltradialogmanualstep.ui" line="428"/>
        <source>Last operation elapsed time:</source>
        <translation>Tempo decorrido da última operação:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/ui/log/qveltradialogmanualstep.cpp" line="274"/>
        <source>
[... %n more characters not shown]</source>
        <translation>
            <numerusform>
[... mais %n carácter não mostrado]</numerusform>
            <numerusform>
[... mais %n caracteres não mostrados]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QVeltraDialogPassword</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="17"/>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="25"/>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogpassword.ui" line="44"/>
        <source>If you forgot the password:
Please refer to the user&apos;s manual for more information.</source>
        <translation>Se você esqueceu a senha:
Consulte o manual do usuário para obter mais informações.</translation>
    </message>
</context>
<context>
    <name>QVeltraDialogTechnicalSettings</name>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="26"/>
        <source>Technical settings</source>
        <translation>Ajustes técnicos</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="34"/>
        <source>Apply a salt and pepper median</source>
        <translation>Filtro de mediana sal e pimenta</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="41"/>
        <source>Active demo mode</source>
        <translation>Ativar o modo de demonstração</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="48"/>
        <source>Subtract dark image</source>
        <translation>Subtrair a imagem de escuro</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="55"/>
        <source>Correct dead pixels</source>
        <translation>Corrigir os pixels mortos</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="62"/>
        <source>Apply FFC on acquired images</source>
        <translation>Aplicar FFC às imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="69"/>
        <source>Hide exposure number in setup</source>
        <translation>Ocultar o número de disparos</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="76"/>
        <source>Show exposition information</source>
        <translation>Mostrar dados de exposição</translation>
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
        <translation>Mais claro</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="140"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="230"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="320"/>
        <source>Factory settings</source>
        <translation>Ajustes de fábrica</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="160"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="250"/>
        <source>Darker</source>
        <translation>Mais escuro</translation>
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
        <translation>Mais sensível</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="340"/>
        <source>Less sensitive</source>
        <translation>Menos sensível</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="357"/>
        <source>Log level:</source>
        <translation>Nível de registro:</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="364"/>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="371"/>
        <source>Standard</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="378"/>
        <source>Advanced</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.ui" line="415"/>
        <source>Default</source>
        <translation>Valores padrão</translation>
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
        <translation>Calibração de campo plano...</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="80"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="145"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="152"/>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="155"/>
        <source>The calibration was not made: %1</source>
        <translation>A calibração não foi feita: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="149"/>
        <source>The calibration was not made: %1 (%2)</source>
        <translation>A calibração não foi feita: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltradialogtechnicalsettings.cpp" line="157"/>
        <source>Flat-field calibration written to %1 (%2).</source>
        <translation>Calibração de campo plano escrita em %1 (%2).</translation>
    </message>
</context>
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="26"/>
        <source>Setup</source>
        <translation>Configuração</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="48"/>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="73"/>
        <source>Show preview</source>
        <translation>Mostrar a pré-visualização</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="85"/>
        <source>Show thumbnails</source>
        <translation>Mostrar as miniaturas</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="97"/>
        <source>Multi-images acquisition mode</source>
        <translation>Modo de aquisição de várias imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="104"/>
        <source>Smooth images</source>
        <translation>Suavizar as imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="115"/>
        <source>TERAN sensitivity</source>
        <translation>Sensibilidade TERAN</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="151"/>
        <source>TERAN² sensitivity</source>
        <translation>Sensibilidade TERAN²</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="189"/>
        <source>Image settings</source>
        <translation>Ajustes da imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="198"/>
        <source>Gamma</source>
        <translation>Gama</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="237"/>
        <source>Luminosity</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="276"/>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="315"/>
        <source>Sharpen</source>
        <translation>Nitidez</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="378"/>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="399"/>
        <source>Images path</source>
        <translation>Pasta das imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="419"/>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="438"/>
        <source>Output format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="448"/>
        <source>Binary</source>
        <translation>Binário</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="456"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="477"/>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="534"/>
        <source>None</source>
        <translation>Nenhum</translation>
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
        <translation>Bruto</translation>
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
        <translation>Dados</translation>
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
        <translation>Formato de saída padrão</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="620"/>
        <source>Configuration sharing</source>
        <translation>Compartilhamento da configuração</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="626"/>
        <source>Share this configuration with all local users</source>
        <translation>Compartilhar esta configuração com todos os usuários locais</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="633"/>
        <source>Using this option, you will have to use a password to enter this setup page (please refer to the manual).</source>
        <translation>Com esta opção, será necessário informar uma senha para acessar esta página de configuração (consulte o manual).</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="660"/>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="723"/>
        <source>Information</source>
        <translation>Informações</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="741"/>
        <source>Serial number</source>
        <translation>Número de série</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="764"/>
        <source>Sensor ID</source>
        <translation>ID do sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="787"/>
        <source>Hardware ID</source>
        <translation>ID de hardware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="810"/>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="833"/>
        <source>Sensor type</source>
        <translation>Tipo de sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="879"/>
        <source>Sensor size</source>
        <translation>Tamanho do sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="902"/>
        <source>Shoots</source>
        <translation>Disparos</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="924"/>
        <source>Show Q-Beam Polar information</source>
        <translation>Mostrar as informações do Q-Beam Polar</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="931"/>
        <source>Adjust the coefficients of the FFC regarding the energy of the image</source>
        <translation>Ajustar os coeficientes da FFC de acordo com a energia da imagem</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="938"/>
        <source>Extract FFC from sensor memory</source>
        <translation>Extrair a FFC da memória do sensor</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="961"/>
        <source>Internal voltages</source>
        <translation>Tensões internas</translation>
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
        <translation>FPGA - baixo</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1075"/>
        <source>FPGA - high</source>
        <translation>FPGA - alto</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1116"/>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1151"/>
        <location filename="../src/ui/dialogs/setupaboutpage.cpp" line="60"/>
        <source>Version %1.%2.%3</source>
        <translation>Versão %1.%2.%3</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1230"/>
        <source>Licenses</source>
        <translation>Licenças</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1247"/>
        <source>Version : %1</source>
        <translation>Versão: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/qveltranev5usetup.ui" line="1315"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Copyright © %1-%2 VELTRA. Todos os direitos reservados.</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupsettingspage.cpp" line="84"/>
        <source>Select image path</source>
        <translation>Selecionar a pasta das imagens</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="152"/>
        <source>IMPORTANT</source>
        <translation>IMPORTANTE</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/setupdevicepage.cpp" line="153"/>
        <source>The module has to be restarted to reflect the changes.</source>
        <translation>É necessário reiniciar o módulo para aplicar as alterações.</translation>
    </message>
    <message>
        <location filename="../src/core/sensorinformationlayout.cpp" line="15"/>
        <source>FPGA-low</source>
        <translation>FPGA-baixo</translation>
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
        <translation>Posição do sensor: para cima.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="118"/>
        <source>Sensors position is down.</source>
        <translation>Posição do sensor: para baixo.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="120"/>
        <source>Sensors position is left of the patient.</source>
        <translation>Posição do sensor: à esquerda do paciente.</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/qveltraorientationwidget.cpp" line="122"/>
        <source>Sensors position is right of the patient.</source>
        <translation>Posição do sensor: à direita do paciente.</translation>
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
        <translation>Reconstrução</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="415"/>
        <source>The rebuild tool was not started for %1: no file for its messages in %2 (%3).</source>
        <translation>A ferramenta de reconstrução não foi iniciada para %1: nenhum ficheiro para as suas mensagens em %2 (%3).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="490"/>
        <source>The rebuild tool could not be started for %1: %2</source>
        <translation>Não foi possível iniciar a ferramenta de reconstrução para %1: %2</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="493"/>
        <source>The rebuild tool ended abnormally while working on %1.</source>
        <translation>A ferramenta de reconstrução terminou de forma anómala ao processar %1.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="496"/>
        <source>The rebuild tool failed on %1 (exit code %2).</source>
        <translation>A ferramenta de reconstrução falhou em %1 (código de saída %2).</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="506"/>
        <source>The host program receives no NFO for this image. The log KRIX.log tells more.</source>
        <translation>O programa anfitrião não receberá nenhum ficheiro NFO para esta imagem. O registo KRIX.log dá mais detalhes.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/rebuildlauncher.cpp" line="531"/>
        <source>%1 more rebuilds failed meanwhile; the log KRIX.log tells which.</source>
        <translation>Entretanto falharam mais %1 reconstruções; o registo KRIX.log indica quais.</translation>
    </message>
</context>
<context>
    <name>SetJournal</name>
    <message>
        <location filename="../src/acquisition/setjournal.cpp" line="71"/>
        <source>The set %1 could not be noted among this user&apos;s sets (%2): should its rebuild be cut short, a later start does not complete it.</source>
        <translation>A aquisição %1 não pôde ser anotada entre as deste utilizador (%2): se a sua reconstrução for interrompida, um arranque posterior não a completará.</translation>
    </message>
</context>
<context>
    <name>StatusRows</name>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="66"/>
        <source>Patient</source>
        <translation>Paciente</translation>
    </message>
    <message>
        <location filename="../src/ui/widgets/statusrows.cpp" line="68"/>
        <source>Sending to the PACS</source>
        <translation>Envio para o PACS</translation>
    </message>
</context>
<context>
    <name>StorageNotice</name>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="53"/>
        <source>The free space of the image folder %1 cannot be read: the folder or its disk cannot be reached. More than %2 MB must be free there.

Make the folder and its disk reachable, then double-click the gauge to resume.</source>
        <translation>Não é possível ler o espaço livre da pasta de imagens %1: a pasta ou o seu disco não estão acessíveis. Têm de estar livres mais de %2 MB.

Torne a pasta e o seu disco acessíveis e depois faça duplo clique no indicador para retomar.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="57"/>
        <source>There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB needed.

Free space on the disk of %1, then double-click the gauge to resume.</source>
        <translation>Não há espaço suficiente para novas imagens na pasta de imagens %1: %2 MB livres, são necessários mais de %3 MB.

Liberte espaço no disco de %1 e depois faça duplo clique no indicador para retomar.</translation>
    </message>
    <message>
        <location filename="../src/acquisition/storagenotice.cpp" line="61"/>
        <source>New images cannot be written into the image folder %1.

Allow writing into %1 or choose another image folder, then double-click the gauge to resume.</source>
        <translation>Não é possível escrever novas imagens na pasta de imagens %1.

Permita a escrita em %1 ou escolha outra pasta de imagens e depois faça duplo clique no indicador para retomar.</translation>
    </message>
</context>
</TS>
