<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1041</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>モジュールをダウンロードできません</translation>
    </message>
</context>
</TS>
