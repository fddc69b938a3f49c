<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name></name>
    <message id="Localization.listTitle">
        <source>Pictavo - Image list</source>
        <translation>Liste partielle</translation>
    </message>
    <message id="Localization.optSeparator_empty">
        <source>   Empty space</source>
        <translation>   Blanc partiel</translation>
    </message>
    <message id="Localization1.dialogYes">
        <source>Yes</source>
        <translation>Oui partiel</translation>
    </message>
</context>
</TS>
