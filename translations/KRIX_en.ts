<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QVeltraNEV5USetup</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
</TS>
