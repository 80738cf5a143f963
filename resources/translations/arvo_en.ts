<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>English</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1033</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>Couldn&apos;t download the module</translation>
    </message>
</context>
</TS>
