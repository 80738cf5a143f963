<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1034</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>No se pudo descargar el módulo</translation>
    </message>
</context>
</TS>
