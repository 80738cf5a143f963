<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1031</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>Modul konnte nicht geladen werden</translation>
    </message>
</context>
</TS>
