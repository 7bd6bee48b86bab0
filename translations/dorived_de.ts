<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutPg</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>ORVANTE-Logo</translation>
    </message>
    <message>
        <source>Driver release information</source>
        <translation>Versionsangaben des Treibers</translation>
    </message>
    <message>
        <source>Restore Driver Defaults</source>
        <translation>Standardeinstellungen des Treibers wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Restore Driver Defaults</source>
        <translation>Standardeinstellungen des Treibers &amp;wiederherstellen</translation>
    </message>
</context>
<context>
    <name>Choice</name>
    <message>
        <source>1 Page Image Per Sheet</source>
        <translation>1 Seite pro Blatt</translation>
    </message>
    <message>
        <source>2 Page Images Per Sheet</source>
        <translation>2 Seiten pro Blatt</translation>
    </message>
    <message>
        <source>4 Page Images Per Sheet</source>
        <translation>4 Seiten pro Blatt</translation>
    </message>
    <message>
        <source>6 Page Images Per Sheet</source>
        <translation>6 Seiten pro Blatt</translation>
    </message>
    <message>
        <source>8 Page Images Per Sheet</source>
        <translation>8 Seiten pro Blatt</translation>
    </message>
    <message>
        <source>Automatic Color Control</source>
        <translation>Automatische Farbsteuerung</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Grafiken</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Fotografisch</translation>
    </message>
    <message>
        <source>Text and Spot Color</source>
        <translation>Text und Volltonfarben</translation>
    </message>
    <message>
        <source>Color All Black</source>
        <translation>Alle Farben schwarz</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Right Down</source>
        <translation>Nach rechts, dann unten</translation>
    </message>
    <message>
        <source>Down Right</source>
        <translation>Nach unten, dann rechts</translation>
    </message>
    <message>
        <source>Left Down</source>
        <translation>Nach links, dann unten</translation>
    </message>
    <message>
        <source>Down Left</source>
        <translation>Nach unten, dann links</translation>
    </message>
    <message>
        <source>Right Up</source>
        <translation>Nach rechts, dann oben</translation>
    </message>
    <message>
        <source>Up Right</source>
        <translation>Nach oben, dann rechts</translation>
    </message>
    <message>
        <source>Left Up</source>
        <translation>Nach links, dann oben</translation>
    </message>
    <message>
        <source>Up Left</source>
        <translation>Nach oben, dann links</translation>
    </message>
    <message>
        <source>Letter 8 1/2 x 11 in</source>
        <translation>US Letter 8 1/2 x 11 Zoll</translation>
    </message>
    <message>
        <source>Legal 8 1/2 x 14 in</source>
        <translation>US Legal 8 1/2 x 14 Zoll</translation>
    </message>
    <message>
        <source>Executive 7 1/4 x 10 1/2 in</source>
        <translation>Executive 7 1/4 x 10 1/2 Zoll</translation>
    </message>
    <message>
        <source>A4 210 x 297 mm</source>
        <translation>A4 210 x 297 mm</translation>
    </message>
    <message>
        <source>B5 (JIS) 182 x 257 mm</source>
        <translation>B5 (JIS) 182 x 257 mm</translation>
    </message>
    <message>
        <source>Folio 8 1/2 x 13 in</source>
        <translation>Folio 8 1/2 x 13 Zoll</translation>
    </message>
    <message>
        <source>SP Folio 8.5 x 12.4 in</source>
        <translation>SP Folio 8,5 x 12,4 Zoll</translation>
    </message>
    <message>
        <source>UK Quarto 8 x 10 in</source>
        <translation>UK Quarto 8 x 10 Zoll</translation>
    </message>
    <message>
        <source>Foolscap 8 x 13 in</source>
        <translation>Foolscap 8 x 13 Zoll</translation>
    </message>
    <message>
        <source>B5 ISO 176mm x 250mm</source>
        <translation>B5 ISO 176 x 250 mm</translation>
    </message>
    <message>
        <source>Universal</source>
        <translation>Universell</translation>
    </message>
    <message>
        <source>Envelope DL 110 x 220mm</source>
        <translation>Umschlag DL 110 x 220 mm</translation>
    </message>
    <message>
        <source>Envelope #10 4 1/8 x 9 1/2</source>
        <translation>Umschlag #10 4 1/8 x 9 1/2 Zoll</translation>
    </message>
    <message>
        <source>Statement 5 1/2 x 8 1/2 in</source>
        <translation>Statement 5 1/2 x 8 1/2 Zoll</translation>
    </message>
    <message>
        <source>A5 148 x 210 mm</source>
        <translation>A5 148 x 210 mm</translation>
    </message>
    <message>
        <source>Match Paper Size</source>
        <translation>Nach Papierformat</translation>
    </message>
    <message>
        <source>Upper Tray</source>
        <translation>Oberes Fach</translation>
    </message>
    <message>
        <source>Optional Tray</source>
        <translation>Zusatzfach</translation>
    </message>
    <message>
        <source>Plain Paper</source>
        <translation>Normalpapier</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Folie</translation>
    </message>
    <message>
        <source>Thick Stock</source>
        <translation>Dickes Papier</translation>
    </message>
    <message>
        <source>Use printer default</source>
        <translation>Druckerstandard verwenden</translation>
    </message>
    <message>
        <source>Generate error if paper not available</source>
        <translation>Fehler melden, wenn Papier fehlt</translation>
    </message>
    <message>
        <source>Ignore the requested page size</source>
        <translation>Angefordertes Format ignorieren</translation>
    </message>
    <message>
        <source>Nearest available size, adjust page</source>
        <translation>Nächstes Format, Seite anpassen</translation>
    </message>
    <message>
        <source>Next larger available size, adjust page</source>
        <translation>Nächstgrößeres Format, Seite anpassen</translation>
    </message>
    <message>
        <source>Nearest available size, no page adjust</source>
        <translation>Nächstes Format, Seite nicht anpassen</translation>
    </message>
    <message>
        <source>Next larger available size, no page adjust</source>
        <translation>Nächstgrößeres Format, nicht anpassen</translation>
    </message>
    <message>
        <source>Bitmap (Type 3)</source>
        <translation>Bitmap (Type 3)</translation>
    </message>
    <message>
        <source>Adobe (Type 1)</source>
        <translation>Adobe (Type 1)</translation>
    </message>
    <message>
        <source>TrueType (Type 42)</source>
        <translation>TrueType (Type 42)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>DOC EOD</source>
        <translation>DOC EOD</translation>
    </message>
    <message>
        <source>PJL EOD</source>
        <translation>PJL EOD</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Beginning</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beide</translation>
    </message>
    <message>
        <source>Colorimetric</source>
        <translation>Farbmetrisch</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Geschäftlich</translation>
    </message>
    <message>
        <source>Printer Default</source>
        <translation>Druckerstandard</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Verbessert</translation>
    </message>
    <message>
        <source>sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Apple 13&apos;&apos; Monitor</source>
        <translation>Apple 13&apos;&apos;-Monitor</translation>
    </message>
    <message>
        <source>Sony Trinitron</source>
        <translation>Sony Trinitron</translation>
    </message>
    <message>
        <source>300 dpi</source>
        <translation>300 dpi</translation>
    </message>
    <message>
        <source>600 dpi</source>
        <translation>600 dpi</translation>
    </message>
    <message>
        <source>1200 dpi</source>
        <translation>1200 dpi</translation>
    </message>
    <message>
        <source>2400 dpi</source>
        <translation>2400 dpi</translation>
    </message>
    <message>
        <source>1 bpp</source>
        <translation>1 Bit/Pixel</translation>
    </message>
    <message>
        <source>2 bpp</source>
        <translation>2 Bit/Pixel</translation>
    </message>
    <message>
        <source>4 bpp</source>
        <translation>4 Bit/Pixel</translation>
    </message>
    <message>
        <source>8 bpp</source>
        <translation>8 Bit/Pixel</translation>
    </message>
</context>
<context>
    <name>ColorConfiguration</name>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Automatische Farbkonfiguration</translation>
    </message>
    <message>
        <source>Graphics Color Configuration</source>
        <translation>Farbkonfiguration für Grafiken</translation>
    </message>
    <message>
        <source>Gray Monochrome Configuration</source>
        <translation>Graustufenkonfiguration</translation>
    </message>
    <message>
        <source>Photographic Color Configuration</source>
        <translation>Farbkonfiguration für Fotos</translation>
    </message>
    <message>
        <source>Text Color Configuration</source>
        <translation>Farbkonfiguration für Text</translation>
    </message>
    <message>
        <source>All Colors as Black Configuration</source>
        <translation>Konfiguration: alle Farben schwarz</translation>
    </message>
    <message>
        <source>Custom Color Configuration</source>
        <translation>Eigene Farbkonfiguration</translation>
    </message>
</context>
<context>
    <name>ColorPg</name>
    <message>
        <source>Color Model</source>
        <translation>Farbmodell</translation>
    </message>
    <message>
        <source>Full Color</source>
        <translation>Vollfarbe</translation>
    </message>
    <message>
        <source>&amp;Full Color</source>
        <translation>&amp;Vollfarbe</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Graustufen</translation>
    </message>
    <message>
        <source>Text/Line Art All Black</source>
        <translation>Text/Strichgrafik schwarz</translation>
    </message>
    <message>
        <source>Text/Line Art All &amp;Black</source>
        <translation>Text/Strichgrafik sch&amp;warz</translation>
    </message>
    <message>
        <source>Chromavel</source>
        <translation>Chromavel</translation>
    </message>
    <message>
        <source>Automatic configuration</source>
        <translation>Automatische Konfiguration</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Graphics configuration</source>
        <translation>Konfiguration für Grafiken</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Grafiken</translation>
    </message>
    <message>
        <source>Photographic configuration</source>
        <translation>Konfiguration für Fotos</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Fotografisch</translation>
    </message>
    <message>
        <source>Text configuration</source>
        <translation>Konfiguration für Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Automatische Farbkonfiguration</translation>
    </message>
    <message>
        <source>Custom Configuration</source>
        <translation>Eigene Konfiguration</translation>
    </message>
    <message>
        <source>&amp;Custom Configuration</source>
        <translation>&amp;Eigene Konfiguration</translation>
    </message>
    <message>
        <source>Page Element</source>
        <translation>Seitenelement</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Bilder</translation>
    </message>
    <message>
        <source>Line Art</source>
        <translation>Strichgrafik</translation>
    </message>
    <message>
        <source>&amp;Line Art</source>
        <translation>Stric&amp;hgrafik</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the configuration as a color profile under this name</source>
        <translation>Die Konfiguration als Farbprofil unter diesem Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the color profile of this name</source>
        <translation>Das Farbprofil dieses Namens löschen</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halbton</translation>
    </message>
    <message>
        <source>CRD</source>
        <translation>CRD</translation>
    </message>
    <message>
        <source>Monitor Setup</source>
        <translation>Monitoreinstellung</translation>
    </message>
    <message>
        <source>Color Separations</source>
        <translation>Farbauszüge</translation>
    </message>
    <message>
        <source>Color Se&amp;parations</source>
        <translation>&amp;Farbauszüge</translation>
    </message>
    <message>
        <source>Color Strength</source>
        <translation>Farbstärke</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Red color strength, from -50 to 50</source>
        <translation>Stärke von Rot, -50 bis 50</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Green color strength, from -50 to 50</source>
        <translation>Stärke von Grün, -50 bis 50</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blue color strength, from -50 to 50</source>
        <translation>Stärke von Blau, -50 bis 50</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>ColorProfiles</name>
    <message>
        <source>the registry store is read-only</source>
        <translation>der Registrierungsspeicher ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the name is not valid in the registry store</source>
        <translation>der Name ist im Registrierungsspeicher nicht zulässig</translation>
    </message>
    <message>
        <source>the color profiles were deleted meanwhile</source>
        <translation>die Farbprofile wurden inzwischen gelöscht</translation>
    </message>
    <message>
        <source>registry error %1</source>
        <translation>Registrierungsfehler %1</translation>
    </message>
    <message>
        <source>Color Profile &quot;%1&quot; already exists. Overwrite it?</source>
        <translation>Das Farbprofil „%1“ ist bereits vorhanden. Überschreiben?</translation>
    </message>
    <message>
        <source>The color profiles cannot be read: %1.</source>
        <translation>Die Farbprofile können nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be saved: %2.</source>
        <translation>Das Farbprofil „%1“ konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be deleted: %2.</source>
        <translation>Das Farbprofil „%1“ konnte nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>Invalid Color Profile Name</source>
        <translation>Ungültiger Farbprofilname</translation>
    </message>
    <message>
        <source>Blank color profile names cannot be saved.</source>
        <translation>Ein Farbprofil ohne Namen kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Color profile names that begin with a backslash (\) cannot be saved.</source>
        <translation>Farbprofilnamen, die mit einem umgekehrten Schrägstrich (\) beginnen, können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Overwrite Color Profile?</source>
        <translation>Farbprofil überschreiben?</translation>
    </message>
</context>
<context>
    <name>ConsumePg</name>
    <message>
        <source>Consumables</source>
        <translation>Verbrauchsmaterial</translation>
    </message>
    <message>
        <source>Toner</source>
        <translation>Toner</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Empty to Full</source>
        <translation>Leer bis voll</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Preventive Maintenance</source>
        <translation>Vorbeugende Wartung</translation>
    </message>
    <message>
        <source>20 K Page PM Needed?</source>
        <translation>Wartung nach 20.000 Seiten fällig?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Yes to No</source>
        <translation>Ja bis nein</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>120 K Page PM Needed?</source>
        <translation>Wartung nach 120.000 Seiten fällig?</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Teile</translation>
    </message>
    <message>
        <source>OPC Cartridge</source>
        <translation>OPC-Kartusche</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace to OK</source>
        <translation>Ersetzen bis OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Waste Toner Bottle</source>
        <translation>Resttonerbehälter</translation>
    </message>
    <message>
        <source>Full to Empty</source>
        <translation>Voll bis leer</translation>
    </message>
    <message>
        <source>Fuser Oil</source>
        <translation>Fixieröl</translation>
    </message>
    <message>
        <source>Fuser Cleaning Roller</source>
        <translation>Reinigungswalze der Fixiereinheit</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh the printer&apos;s consumables</source>
        <translation>Den Stand des Verbrauchsmaterials vom Drucker abfragen</translation>
    </message>
    <message>
        <source>Where the levels come from</source>
        <translation>Woher die Füllstände stammen</translation>
    </message>
</context>
<context>
    <name>FileChecks</name>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist ein unbekannter Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 enthält einen ungültigen Pfad.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>%1 konnte nicht geöffnet werden, weil zu viele Dateien geöffnet sind.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Der Zugriff auf %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>An invalid file handle was associated with %1.</source>
        <translation>Mit %1 war ein ungültiges Datei-Handle verbunden.</translation>
    </message>
    <message>
        <source>%1 could not be removed because it is the current directory.</source>
        <translation>%1 konnte nicht entfernt werden, weil es das aktuelle Verzeichnis ist.</translation>
    </message>
    <message>
        <source>%1 could not be created because the directory is full.</source>
        <translation>%1 konnte nicht angelegt werden, weil das Verzeichnis voll ist.</translation>
    </message>
    <message>
        <source>Seek failed on %1</source>
        <translation>Positionieren in %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Beim Zugriff auf %1 wurde ein Hardware-E/A-Fehler gemeldet.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist eine Freigabeverletzung aufgetreten.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>Beim Zugriff auf %1 ist eine Sperrverletzung aufgetreten.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Datenträger voll beim Zugriff auf %1.</translation>
    </message>
    <message>
        <source>An attempt was made to access %1 past its end.</source>
        <translation>Es wurde versucht, über das Ende von %1 hinaus zuzugreifen.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.
Do you wish to overwrite it?</source>
        <translation>Die Datei „%1“ ist bereits vorhanden.
Möchten Sie sie überschreiben?</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>FontsPg</name>
    <message>
        <source>Use Printer Fonts for all True Type Fonts</source>
        <translation>Druckerschriften für alle TrueType-Schriften</translation>
    </message>
    <message>
        <source>Every TrueType font is replaced by a font of the printer</source>
        <translation>Jede TrueType-Schrift wird durch eine Druckerschrift ersetzt</translation>
    </message>
    <message>
        <source>Use &amp;Printer Fonts for all True Type Fonts</source>
        <translation>&amp;Druckerschriften für alle TrueType-Schriften</translation>
    </message>
    <message>
        <source>Use Substitution Table</source>
        <translation>Ersetzungstabelle verwenden</translation>
    </message>
    <message>
        <source>Each TrueType face is replaced or downloaded as the table below says</source>
        <translation>Jede TrueType-Schrift wird ersetzt oder geladen, wie die Tabelle unten angibt</translation>
    </message>
    <message>
        <source>Use &amp;Substitution Table</source>
        <translation>&amp;Ersetzungstabelle verwenden</translation>
    </message>
    <message>
        <source>For System Font:</source>
        <translation>Für Systemschrift:</translation>
    </message>
    <message>
        <source>Use Device Font:</source>
        <translation>Druckerschrift verwenden:</translation>
    </message>
    <message>
        <source>For System Font</source>
        <translation>Für Systemschrift</translation>
    </message>
    <message>
        <source>The TrueType faces of the substitution table that are installed</source>
        <translation>Die installierten TrueType-Schriften der Ersetzungstabelle</translation>
    </message>
    <message>
        <source>Use Device Font</source>
        <translation>Druckerschrift verwenden</translation>
    </message>
    <message>
        <source>The printer font that replaces the chosen face, or downloading it</source>
        <translation>Die Druckerschrift, die die gewählte Schrift ersetzt, oder deren Übertragung</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as:</source>
        <translation>TrueType-Schriften senden als:</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as</source>
        <translation>TrueType-Schriften senden als</translation>
    </message>
    <message>
        <source>Use Default Substitution</source>
        <translation>Standardersetzung verwenden</translation>
    </message>
    <message>
        <source>Every face of the table gets the printer font the driver is shipped with</source>
        <translation>Jede Schrift der Tabelle erhält die mit dem Treiber gelieferte Druckerschrift</translation>
    </message>
    <message>
        <source>Use &amp;Default Substitution</source>
        <translation>&amp;Standardersetzung verwenden</translation>
    </message>
</context>
<context>
    <name>GeneralPg</name>
    <message>
        <source>Copies</source>
        <translation>Kopien</translation>
    </message>
    <message>
        <source>&amp;Collate</source>
        <translation>&amp;Sortieren</translation>
    </message>
    <message>
        <source>U&amp;ncollate</source>
        <translation>&amp;Nicht sortieren</translation>
    </message>
    <message>
        <source>Collation picture</source>
        <translation>Bild der Sortierung</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Quick Color Setup</source>
        <translation>Schnelle Farbeinstellung</translation>
    </message>
    <message>
        <source>Quick colour picture</source>
        <translation>Bild der Farbeinstellung</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>&amp;First Page Only</source>
        <translation>Nur &amp;erste Seite</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Edit the watermark</source>
        <translation>Das Wasserzeichen bearbeiten</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Print Page &amp;Borders</source>
        <translation>Seitenrahmen &amp;drucken</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Paper Size:</source>
        <translation>Papierformat:</translation>
    </message>
    <message>
        <source>Paper Source:</source>
        <translation>Papierquelle:</translation>
    </message>
    <message>
        <source>Output Bin:</source>
        <translation>Ausgabefach:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
</context>
<context>
    <name>ImagePg</name>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Auflösung (dpi)</translation>
    </message>
    <message>
        <source>Bits per Pixel:</source>
        <translation>Bits pro Pixel:</translation>
    </message>
    <message>
        <source>Bits per Pixel</source>
        <translation>Bits pro Pixel</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>&amp;0</source>
        <translation>&amp;0</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Rotation of 0 degrees</source>
        <translation>Drehung um 0 Grad</translation>
    </message>
    <message>
        <source>&amp;90</source>
        <translation>&amp;90</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>Rotation of 90 degrees</source>
        <translation>Drehung um 90 Grad</translation>
    </message>
    <message>
        <source>&amp;180</source>
        <translation>&amp;180</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>Rotation of 180 degrees</source>
        <translation>Drehung um 180 Grad</translation>
    </message>
    <message>
        <source>&amp;270</source>
        <translation>&amp;270</translation>
    </message>
    <message>
        <source>270</source>
        <translation>270</translation>
    </message>
    <message>
        <source>Rotation of 270 degrees</source>
        <translation>Drehung um 270 Grad</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>D&amp;efault</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>The printer&apos;s default margins</source>
        <translation>Die Standardränder des Druckers</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>No margins</source>
        <translation>Keine Ränder</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Use &amp;Bitmap Smoothing</source>
        <translation>&amp;Bitmap-Glättung verwenden</translation>
    </message>
    <message>
        <source>Use Bitmap Smoothing</source>
        <translation>Bitmap-Glättung verwenden</translation>
    </message>
    <message>
        <source>Use &amp;Toner Saving Mode</source>
        <translation>&amp;Tonersparmodus verwenden</translation>
    </message>
    <message>
        <source>Use Toner Saving Mode</source>
        <translation>Tonersparmodus verwenden</translation>
    </message>
    <message>
        <source>Not available: toner saving stays off</source>
        <translation>Nicht verfügbar: Tonersparen bleibt aus</translation>
    </message>
    <message>
        <source>&amp;Negative Image</source>
        <translation>&amp;Negativbild</translation>
    </message>
    <message>
        <source>Negative Image</source>
        <translation>Negativbild</translation>
    </message>
    <message>
        <source>Offered for monochrome printing only</source>
        <translation>Nur für Schwarzweißdruck verfügbar</translation>
    </message>
    <message>
        <source>&amp;Mirror Image</source>
        <translation>S&amp;piegelbild</translation>
    </message>
    <message>
        <source>Mirror Image</source>
        <translation>Spiegelbild</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Scaling in percent, from 10 to 400</source>
        <translation>Skalierung in Prozent, 10 bis 400</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Scaling slider</source>
        <translation>Schieberegler der Skalierung</translation>
    </message>
    <message>
        <source>10%</source>
        <translation>10 %</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300 %</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400 %</translation>
    </message>
</context>
<context>
    <name>JobPage</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>MultiImage</name>
    <message>
        <source>N-Up Control by Printer</source>
        <translation>Mehrseitendruck durch den Drucker</translation>
    </message>
    <message>
        <source>&amp;N-Up Control by Printer</source>
        <translation>&amp;Mehrseitendruck durch den Drucker</translation>
    </message>
    <message>
        <source>Number Up</source>
        <translation>Seiten pro Blatt</translation>
    </message>
    <message>
        <source>Number of Rows</source>
        <translation>Anzahl Zeilen</translation>
    </message>
    <message>
        <source>Number of Cols</source>
        <translation>Anzahl Spalten</translation>
    </message>
    <message>
        <source>Row Spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Col Spacing</source>
        <translation>Spaltenabstand</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Seitenanordnung</translation>
    </message>
    <message>
        <source>Page Order</source>
        <translation>Seitenreihenfolge</translation>
    </message>
    <message>
        <source>Logical Size</source>
        <translation>Logisches Format</translation>
    </message>
    <message>
        <source>Border Thickness</source>
        <translation>Rahmenstärke</translation>
    </message>
    <message>
        <source>Scale Page to Fit</source>
        <translation>Seite einpassen</translation>
    </message>
    <message>
        <source>&amp;Scale Page to Fit</source>
        <translation>Seite &amp;einpassen</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>Seitenbereich</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Page Range First</source>
        <translation>Erste Seite des Bereichs</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Page Range Last</source>
        <translation>Letzte Seite des Bereichs</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Job Timeout</source>
        <translation>Auftragszeitlimit</translation>
    </message>
    <message>
        <source>Job Timeout in seconds</source>
        <translation>Auftragszeitlimit in Sekunden</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>EOD Mode</source>
        <translation>EOD-Modus</translation>
    </message>
    <message>
        <source>End-of-document handling</source>
        <translation>Behandlung des Dokumentendes</translation>
    </message>
    <message>
        <source>EOD Position</source>
        <translation>EOD-Position</translation>
    </message>
    <message>
        <source>Where the end-of-document mark goes</source>
        <translation>Wo die Dokumentende-Marke steht</translation>
    </message>
    <message>
        <source>Output to</source>
        <translation>Ausgabe an</translation>
    </message>
    <message>
        <source>To &amp;Printer</source>
        <translation>An &amp;Drucker</translation>
    </message>
    <message>
        <source>To Printer</source>
        <translation>An Drucker</translation>
    </message>
    <message>
        <source>&amp;Encapsulated PostScript</source>
        <translation>&amp;Encapsulated PostScript</translation>
    </message>
    <message>
        <source>Encapsulated PostScript</source>
        <translation>Encapsulated PostScript</translation>
    </message>
    <message>
        <source>Device Dependent PS &amp;File</source>
        <translation>Geräte&amp;abhängige PS-Datei</translation>
    </message>
    <message>
        <source>Device Dependent PS File</source>
        <translation>Geräteabhängige PS-Datei</translation>
    </message>
    <message>
        <source>Output file name</source>
        <translation>Name der Ausgabedatei</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Browse for the output file</source>
        <translation>Die Ausgabedatei auswählen</translation>
    </message>
    <message>
        <source>PostScript Options</source>
        <translation>PostScript-Optionen</translation>
    </message>
    <message>
        <source>Use Ado&amp;be Document Structuring Convention</source>
        <translation>Adobe Document Structuring &amp;Convention verwenden</translation>
    </message>
    <message>
        <source>Use Adobe Document Structuring Convention</source>
        <translation>Adobe Document Structuring Convention verwenden</translation>
    </message>
    <message>
        <source>Allo&amp;w Application to Emit PostScript</source>
        <translation>Anwendung darf PostScript &amp;senden</translation>
    </message>
    <message>
        <source>Allow Application to Emit PostScript</source>
        <translation>Anwendung darf PostScript senden</translation>
    </message>
    <message>
        <source>Use &amp;Overlays</source>
        <translation>&amp;Overlays verwenden</translation>
    </message>
    <message>
        <source>Use Overlays</source>
        <translation>Overlays verwenden</translation>
    </message>
    <message>
        <source>Overlay Number</source>
        <translation>Overlay-Nummer</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Overlay disk</source>
        <translation>Datenträger des Overlays</translation>
    </message>
    <message>
        <source>The printer disk holding the overlay, such as SYS: or DSK1:</source>
        <translation>Der Druckerdatenträger mit dem Overlay, etwa SYS: oder DSK1:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Overlay file</source>
        <translation>Overlay-Datei</translation>
    </message>
    <message>
        <source>The overlay file on the printer disk</source>
        <translation>Die Overlay-Datei auf dem Druckerdatenträger</translation>
    </message>
    <message>
        <source>Image Mapping</source>
        <translation>Bildzuordnung</translation>
    </message>
    <message>
        <source>&amp;Sheet</source>
        <translation>&amp;Blatt</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Blatt</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>Sei&amp;te</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>A&amp;ll Pages</source>
        <translation>A&amp;lle Seiten</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>Erste Se&amp;ite</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>O&amp;dd Pages</source>
        <translation>&amp;Ungerade Seiten</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Ungerade Seiten</translation>
    </message>
    <message>
        <source>E&amp;ven Pages</source>
        <translation>&amp;Gerade Seiten</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Gerade Seiten</translation>
    </message>
    <message>
        <source>&amp;Complex</source>
        <translation>&amp;Komplex</translation>
    </message>
    <message>
        <source>Complex</source>
        <translation>Komplex</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>The first page of the complex placement</source>
        <translation>Die erste Seite der komplexen Platzierung</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Zyklus</translation>
    </message>
    <message>
        <source>Pages from one overlay page to the next in the complex placement</source>
        <translation>Seiten von einer Overlay-Seite zur nächsten bei komplexer Platzierung</translation>
    </message>
    <message>
        <source>The output file name is invalid, please enter it...</source>
        <translation>Der Name der Ausgabedatei ist ungültig, bitte geben Sie ihn ein …</translation>
    </message>
    <message>
        <source>Null Output File Name</source>
        <translation>Kein Name für die Ausgabedatei</translation>
    </message>
    <message>
        <source>An overlay disk name is invalid, please reenter it...</source>
        <translation>Ein Datenträgername eines Overlays ist ungültig, bitte geben Sie ihn erneut ein …</translation>
    </message>
    <message>
        <source>Invalid Overlay Disk Name</source>
        <translation>Ungültiger Datenträgername des Overlays</translation>
    </message>
    <message>
        <source>An overlay file name is invalid, please reenter it...</source>
        <translation>Ein Overlay-Dateiname ist ungültig, bitte geben Sie ihn erneut ein …</translation>
    </message>
    <message>
        <source>Invalid Overlay File Name</source>
        <translation>Ungültiger Overlay-Dateiname</translation>
    </message>
    <message>
        <source>%1 is too long for the output file name: it holds 30 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 ist zu lang für den Namen der Ausgabedatei: Er fasst höchstens 30 Byte, und ein Zeichen außerhalb von reinem ASCII belegt zwei bis vier davon.</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps||</source>
        <translation>PostScript-Dateien (*.ps)|*.ps||</translation>
    </message>
    <message>
        <source>Encapsulaed Postscript Files (*.eps)|*.eps||</source>
        <translation>Encapsulated-PostScript-Dateien (*.eps)|*.eps||</translation>
    </message>
</context>
<context>
    <name>PaperPage</name>
    <message>
        <source>Paper Size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Papierquelle</translation>
    </message>
    <message>
        <source>Output Bin</source>
        <translation>Ausgabefach</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Medientyp</translation>
    </message>
    <message>
        <source>Policy</source>
        <translation>Formatregel</translation>
    </message>
    <message>
        <source>Special Pages</source>
        <translation>Sonderseiten</translation>
    </message>
    <message>
        <source>Header Page</source>
        <translation>Deckblatt</translation>
    </message>
    <message>
        <source>&amp;Header Page</source>
        <translation>Dec&amp;kblatt</translation>
    </message>
    <message>
        <source>Header Page source</source>
        <translation>Papierquelle des Deckblatts</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>Erste Se&amp;ite</translation>
    </message>
    <message>
        <source>First Page source</source>
        <translation>Papierquelle der ersten Seite</translation>
    </message>
    <message>
        <source>Trailer Pages</source>
        <translation>Schlussseiten</translation>
    </message>
    <message>
        <source>&amp;Trailer Pages</source>
        <translation>&amp;Schlussseiten</translation>
    </message>
    <message>
        <source>Trailer Pages source</source>
        <translation>Papierquelle der Schlussseiten</translation>
    </message>
    <message>
        <source>Custom Postscript Header</source>
        <translation>Eigener PostScript-Header</translation>
    </message>
    <message>
        <source>Send Internal Header to Printer</source>
        <translation>Internen Header an Drucker senden</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;Printer</source>
        <translation>Internen Header an &amp;Drucker senden</translation>
    </message>
    <message>
        <source>Send Internal Header to File</source>
        <translation>Internen Header in Datei senden</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;File</source>
        <translation>Internen Header in Da&amp;tei senden</translation>
    </message>
    <message>
        <source>Send to file name</source>
        <translation>Name der Zieldatei</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>D&amp;urchsuchen</translation>
    </message>
    <message>
        <source>Browse for the send to file name</source>
        <translation>Die Zieldatei auswählen</translation>
    </message>
    <message>
        <source>Send &amp;Now</source>
        <translation>&amp;Jetzt senden</translation>
    </message>
    <message>
        <source>Send the internal header now</source>
        <translation>Den internen Header jetzt senden</translation>
    </message>
    <message>
        <source>Use External Header File</source>
        <translation>Externe Header-Datei verwenden</translation>
    </message>
    <message>
        <source>Use &amp;External Header File</source>
        <translation>&amp;Externe Header-Datei verwenden</translation>
    </message>
    <message>
        <source>External header file name</source>
        <translation>Name der externen Header-Datei</translation>
    </message>
    <message>
        <source>Bro&amp;wse</source>
        <translation>Durchsuc&amp;hen</translation>
    </message>
    <message>
        <source>Browse for the external header file</source>
        <translation>Die externe Header-Datei auswählen</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps|All files (*.*)|*.*||</source>
        <translation>PostScript-Dateien (*.ps)|*.ps|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>The external header file name is empty, please enter it...</source>
        <translation>Der Name der externen Header-Datei ist leer, bitte geben Sie ihn ein …</translation>
    </message>
    <message>
        <source>Null External Header File Name</source>
        <translation>Kein Name für die externe Header-Datei</translation>
    </message>
    <message>
        <source>The send to file name is empty, please enter it...</source>
        <translation>Der Name der Zieldatei ist leer, bitte geben Sie ihn ein …</translation>
    </message>
    <message>
        <source>Null Send To File Name</source>
        <translation>Kein Name für die Zieldatei</translation>
    </message>
    <message>
        <source>%1 is too long for the external header file name: it holds 64 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 ist zu lang für den Namen der externen Header-Datei: Er fasst höchstens 64 Byte, und ein Zeichen außerhalb von reinem ASCII belegt zwei bis vier davon.</translation>
    </message>
    <message>
        <source>%1 is too long for the send to file name: it holds 260 characters at most.</source>
        <translation>%1 ist zu lang für den Namen der Zieldatei: Er fasst höchstens 260 Zeichen.</translation>
    </message>
</context>
<context>
    <name>QueueChooser</name>
    <message>
        <source>ORVANTE Printer Settings</source>
        <translation>ORVANTE-Druckereinstellungen</translation>
    </message>
    <message>
        <source>&amp;Print queues:</source>
        <translation>&amp;Druckerwarteschlangen:</translation>
    </message>
    <message>
        <source>Print queues</source>
        <translation>Druckerwarteschlangen</translation>
    </message>
    <message>
        <source>The print queue whose settings to edit</source>
        <translation>Die Druckerwarteschlange, deren Einstellungen bearbeitet werden</translation>
    </message>
</context>
<context>
    <name>QueueEdit</name>
    <message>
        <source>The print service could not be reached, so your print options were not changed. The settings are kept and will be offered again the next time you edit this queue.</source>
        <translation>Der Druckdienst war nicht erreichbar, daher wurden Ihre Druckoptionen nicht geändert. Die Einstellungen bleiben erhalten und werden beim nächsten Bearbeiten dieser Warteschlange erneut angeboten.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>N-up by the printer: %1 rows by %2 columns</source>
        <translation>Mehrseitendruck durch den Drucker: %1 Zeilen × %2 Spalten</translation>
    </message>
    <message>
        <source>The print queue &quot;%1&quot; cannot print:</source>
        <translation>Die Druckerwarteschlange „%1“ kann Folgendes nicht drucken:</translation>
    </message>
    <message>
        <source>Go back to the sheet to choose again, or save the other settings without these.</source>
        <translation>Kehren Sie zu den Einstellungen zurück, um neu zu wählen, oder speichern Sie die übrigen Einstellungen ohne diese.</translation>
    </message>
    <message>
        <source>&amp;Back to the Sheet</source>
        <translation>&amp;Zurück zu den Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Save the Rest</source>
        <translation>Ü&amp;brige speichern</translation>
    </message>
</context>
<context>
    <name>RangeCheck</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>%1 can only use Western European (Latin-1) characters.</source>
        <translation>%1 darf nur westeuropäische Zeichen (Latin-1) enthalten.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Accounting Data</source>
        <translation>Abrechnungsdaten</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Charge Number</source>
        <translation>Kostenstelle</translation>
    </message>
    <message>
        <source>Available Options</source>
        <translation>Verfügbare Optionen</translation>
    </message>
    <message>
        <source>Installed Options</source>
        <translation>Installierte Optionen</translation>
    </message>
    <message>
        <source>Add the selected option to the installed options</source>
        <translation>Die gewählte Option zu den installierten hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Remove the selected option from the installed options</source>
        <translation>Die gewählte Option aus den installierten entfernen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Configure the selected option</source>
        <translation>Die gewählte Option konfigurieren</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Konfigurieren</translation>
    </message>
    <message>
        <source>Printer Communications </source>
        <translation>Druckerkommunikation </translation>
    </message>
    <message>
        <source>SNMP Community</source>
        <translation>SNMP-Community</translation>
    </message>
    <message>
        <source>IP Name/Address</source>
        <translation>IP-Name/-Adresse</translation>
    </message>
    <message>
        <source>Bi-directional printer communication status</source>
        <translation>Status der bidirektionalen Druckerkommunikation</translation>
    </message>
    <message>
        <source>Set the installed options from the printer</source>
        <translation>Die installierten Optionen vom Drucker übernehmen</translation>
    </message>
    <message>
        <source>&amp;Setvane</source>
        <translation>&amp;Setvane</translation>
    </message>
</context>
<context>
    <name>TypingLimit</name>
    <message>
        <source>This field</source>
        <translation>Dieses Feld</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>No program to show the help was found (xdg-open, from the package xdg-utils). The help document is %1: open it in a web browser.</source>
        <translation>Es wurde kein Programm zum Anzeigen der Hilfe gefunden (xdg-open aus dem Paket xdg-utils). Das Hilfedokument ist %1: Öffnen Sie es in einem Webbrowser.</translation>
    </message>
    <message>
        <source>The help document %1 could not be found.</source>
        <translation>Das Hilfedokument %1 wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>WatermarkDlg</name>
    <message>
        <source>Edit Watermark</source>
        <translation>Wasserzeichen bearbeiten</translation>
    </message>
    <message>
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>The name the watermark is saved under</source>
        <translation>Der Name, unter dem das Wasserzeichen gespeichert wird</translation>
    </message>
    <message>
        <source>Profile names</source>
        <translation>Profilnamen</translation>
    </message>
    <message>
        <source>The ready-made and saved watermarks</source>
        <translation>Die vorgegebenen und gespeicherten Wasserzeichen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Watermark Text</source>
        <translation>Wasserzeichentext</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The words printed across the page</source>
        <translation>Die quer über die Seite gedruckten Wörter</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Font size in points, 4 to 350</source>
        <translation>Schriftgröße in Punkt, 4 bis 350</translation>
    </message>
    <message>
        <source>Size arrows</source>
        <translation>Pfeile der Größe</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Text Properties</source>
        <translation>Texteigenschaften</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Graustufen</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Gray darkness</source>
        <translation>Graustufe</translation>
    </message>
    <message>
        <source>How dark the gray is, 0 (white) to 100 (black)</source>
        <translation>Wie dunkel das Grau ist, 0 (weiß) bis 100 (schwarz)</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Gray darkness slider</source>
        <translation>Schieberegler der Graustufe</translation>
    </message>
    <message>
        <source>From white at the left to black at the right</source>
        <translation>Von Weiß links bis Schwarz rechts</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Color list</source>
        <translation>Farbliste</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Cen&amp;ter</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Position &amp;relative to center</source>
        <translation>Position &amp;relativ zur Mitte</translation>
    </message>
    <message>
        <source>Position relative to center</source>
        <translation>Position relativ zur Mitte</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Points right of the centre, negative for left</source>
        <translation>Punkte rechts der Mitte, negativ für links</translation>
    </message>
    <message>
        <source>x arrows</source>
        <translation>Pfeile von x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Points above the centre, negative for below</source>
        <translation>Punkte über der Mitte, negativ für darunter</translation>
    </message>
    <message>
        <source>y arrows</source>
        <translation>Pfeile von y</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 to 360</source>
        <translation>Grad gegen den Uhrzeigersinn, 0 bis 360</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Angle slider</source>
        <translation>Schieberegler des Winkels</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 at the left to 360 at the right</source>
        <translation>Grad gegen den Uhrzeigersinn, 0 links bis 360 rechts</translation>
    </message>
    <message>
        <source>360</source>
        <translation>360</translation>
    </message>
    <message>
        <source>Print watermark</source>
        <translation>Wasserzeichen drucken</translation>
    </message>
    <message>
        <source>In &amp;background</source>
        <translation>Im &amp;Hintergrund</translation>
    </message>
    <message>
        <source>In background</source>
        <translation>Im Hintergrund</translation>
    </message>
    <message>
        <source>As &amp;outline only</source>
        <translation>Nur als &amp;Umriss</translation>
    </message>
    <message>
        <source>As outline only</source>
        <translation>Nur als Umriss</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>WatermarkEditor</name>
    <message>
        <source>Please enter a name for the watermark.</source>
        <translation>Bitte geben Sie einen Namen für das Wasserzeichen ein.</translation>
    </message>
    <message>
        <source>&quot;None&quot; means no watermark. Please enter another name.</source>
        <translation>„None“ bedeutet „kein Wasserzeichen“. Bitte geben Sie einen anderen Namen ein.</translation>
    </message>
    <message>
        <source>A watermark name can have at most %1 characters.</source>
        <translation>Ein Wasserzeichenname darf höchstens %1 Zeichen haben.</translation>
    </message>
    <message>
        <source>The watermark &quot;%1&quot; could not be saved.</source>
        <translation>Das Wasserzeichen „%1“ konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>A watermark name</source>
        <translation>Ein Wasserzeichenname</translation>
    </message>
</context>
<context>
    <name>orvante::CColorPg</name>
    <message>
        <source>Name list</source>
        <translation>Namensliste</translation>
    </message>
    <message>
        <source>A color profile name</source>
        <translation>Ein Farbprofilname</translation>
    </message>
</context>
<context>
    <name>orvante::CConsumePg</name>
    <message>
        <source>Some remaining</source>
        <translation>Noch etwas vorhanden</translation>
    </message>
    <message>
        <source>No limit</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Level unknown</source>
        <translation>Füllstand unbekannt</translation>
    </message>
    <message>
        <source>Capacity unknown</source>
        <translation>Kapazität unbekannt</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverPage</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the changes on this page</source>
        <translation>Die Änderungen auf dieser Seite rückgängig machen</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverSheet</name>
    <message>
        <source>ORVANTE Printer Driver</source>
        <translation>ORVANTE-Druckertreiber</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Imaging</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Multiple Images</source>
        <translation>Mehrere Seiten</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Consumables</source>
        <translation>Verbrauchsmaterial</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
</context>
<context>
    <name>orvante::CLogo</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>ORVANTE-Logo</translation>
    </message>
    <message>
        <source>PostScript Printer Driver</source>
        <translation>PostScript-Druckertreiber</translation>
    </message>
</context>
<context>
    <name>orvante::COutputPg</name>
    <message>
        <source>An overlay&apos;s disk</source>
        <translation>Der Datenträger eines Overlays</translation>
    </message>
    <message>
        <source>An overlay&apos;s file name</source>
        <translation>Der Dateiname eines Overlays</translation>
    </message>
</context>
<context>
    <name>orvante::CPreviewPane</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>A picture of the printed sheet</source>
        <translation>Ein Bild des bedruckten Blatts</translation>
    </message>
</context>
<context>
    <name>orvante::CSettings</name>
    <message>
        <source>Checking bi-directional printer communication availability.</source>
        <translation>Bidirektionale Druckerkommunikation wird geprüft.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is established.</source>
        <translation>Die bidirektionale Druckerkommunikation ist hergestellt.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is not available.</source>
        <translation>Die bidirektionale Druckerkommunikation ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Fixed Disk Drive</source>
        <translation>Festplatte</translation>
    </message>
    <message>
        <source>Optional Input Bin</source>
        <translation>Zusätzliches Papierfach</translation>
    </message>
</context>
<context>
    <name>orvante::CUpDown</name>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
    <message>
        <source> up</source>
        <translation> erhöhen</translation>
    </message>
    <message>
        <source> down</source>
        <translation> verringern</translation>
    </message>
</context>
<context>
    <name>orvante::CWatermarkDlg</name>
    <message>
        <source>The watermark text</source>
        <translation>Der Wasserzeichentext</translation>
    </message>
</context>
</TS>
