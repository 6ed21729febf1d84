<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>TfrmTypeManager</name>
    <message numerus="yes">
        <source>%n titoli presenti sono di questo tipo e lo conserveranno.</source>
        <translation>
            <numerusform>%n titolo presente è di questo tipo e lo conserverà.</numerusform>
            <numerusform>%n titoli presenti sono di questo tipo e lo conserveranno.</numerusform>
        </translation>
    </message>
</context>
</TS>
