<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="it">
<context>
    <name>Statistics</name>
    <message numerus="yes">
        <source>%Ln titoli senza data non sono contati.</source>
        <translation>
            <numerusform>%Ln titolo senza data non è contato.</numerusform>
            <numerusform>%Ln titoli senza data non sono contati.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli del %1 senza un mese leggibile: non sono contati.</source>
        <translation>
            <numerusform>Un titolo del %1 senza un mese leggibile: non è contato.</numerusform>
            <numerusform>%Ln titoli del %1 senza un mese leggibile: non sono contati.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli senza voto</source>
        <translation>
            <numerusform>%Ln titolo senza voto</numerusform>
            <numerusform>%Ln titoli senza voto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln titoli con un voto fuori da 0-10</source>
        <translation>
            <numerusform>%Ln titolo con un voto fuori da 0-10</numerusform>
            <numerusform>%Ln titoli con un voto fuori da 0-10</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmImporta</name>
    <message numerus="yes">
        <source>%n titoli importati</source>
        <translation>
            <numerusform>%n titolo importato</numerusform>
            <numerusform>%n titoli importati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n già presenti saltati</source>
        <translation>
            <numerusform>%n già presente saltato</numerusform>
            <numerusform>%n già presenti saltati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n righe rifiutate</source>
        <translation>
            <numerusform>%n riga rifiutata</numerusform>
            <numerusform>%n righe rifiutate</numerusform>
        </translation>
    </message>
</context>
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
