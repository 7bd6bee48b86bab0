<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutPg</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>Logo ORVANTE</translation>
    </message>
    <message>
        <source>Driver release information</source>
        <translation>Informations de version du pilote</translation>
    </message>
    <message>
        <source>Restore Driver Defaults</source>
        <translation>Rétablir les paramètres par défaut du pilote</translation>
    </message>
    <message>
        <source>&amp;Restore Driver Defaults</source>
        <translation>&amp;Rétablir les paramètres par défaut du pilote</translation>
    </message>
</context>
<context>
    <name>Choice</name>
    <message>
        <source>1 Page Image Per Sheet</source>
        <translation>1 page par feuille</translation>
    </message>
    <message>
        <source>2 Page Images Per Sheet</source>
        <translation>2 pages par feuille</translation>
    </message>
    <message>
        <source>4 Page Images Per Sheet</source>
        <translation>4 pages par feuille</translation>
    </message>
    <message>
        <source>6 Page Images Per Sheet</source>
        <translation>6 pages par feuille</translation>
    </message>
    <message>
        <source>8 Page Images Per Sheet</source>
        <translation>8 pages par feuille</translation>
    </message>
    <message>
        <source>Automatic Color Control</source>
        <translation>Contrôle automatique des couleurs</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Graphiques</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Photographique</translation>
    </message>
    <message>
        <source>Text and Spot Color</source>
        <translation>Texte et tons directs</translation>
    </message>
    <message>
        <source>Color All Black</source>
        <translation>Toutes les couleurs en noir</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Right Down</source>
        <translation>Vers la droite, puis le bas</translation>
    </message>
    <message>
        <source>Down Right</source>
        <translation>Vers le bas, puis la droite</translation>
    </message>
    <message>
        <source>Left Down</source>
        <translation>Vers la gauche, puis le bas</translation>
    </message>
    <message>
        <source>Down Left</source>
        <translation>Vers le bas, puis la gauche</translation>
    </message>
    <message>
        <source>Right Up</source>
        <translation>Vers la droite, puis le haut</translation>
    </message>
    <message>
        <source>Up Right</source>
        <translation>Vers le haut, puis la droite</translation>
    </message>
    <message>
        <source>Left Up</source>
        <translation>Vers la gauche, puis le haut</translation>
    </message>
    <message>
        <source>Up Left</source>
        <translation>Vers le haut, puis la gauche</translation>
    </message>
    <message>
        <source>Letter 8 1/2 x 11 in</source>
        <translation>Lettre US 8 1/2 x 11 po</translation>
    </message>
    <message>
        <source>Legal 8 1/2 x 14 in</source>
        <translation>Légal US 8 1/2 x 14 po</translation>
    </message>
    <message>
        <source>Executive 7 1/4 x 10 1/2 in</source>
        <translation>Exécutif 7 1/4 x 10 1/2 po</translation>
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
        <translation>Folio 8 1/2 x 13 po</translation>
    </message>
    <message>
        <source>SP Folio 8.5 x 12.4 in</source>
        <translation>SP Folio 8,5 x 12,4 po</translation>
    </message>
    <message>
        <source>UK Quarto 8 x 10 in</source>
        <translation>Quarto UK 8 x 10 po</translation>
    </message>
    <message>
        <source>Foolscap 8 x 13 in</source>
        <translation>Foolscap 8 x 13 po</translation>
    </message>
    <message>
        <source>B5 ISO 176mm x 250mm</source>
        <translation>B5 ISO 176 x 250 mm</translation>
    </message>
    <message>
        <source>Universal</source>
        <translation>Universel</translation>
    </message>
    <message>
        <source>Envelope DL 110 x 220mm</source>
        <translation>Enveloppe DL 110 x 220 mm</translation>
    </message>
    <message>
        <source>Envelope #10 4 1/8 x 9 1/2</source>
        <translation>Enveloppe n° 10 4 1/8 x 9 1/2 po</translation>
    </message>
    <message>
        <source>Statement 5 1/2 x 8 1/2 in</source>
        <translation>Relevé 5 1/2 x 8 1/2 po</translation>
    </message>
    <message>
        <source>A5 148 x 210 mm</source>
        <translation>A5 148 x 210 mm</translation>
    </message>
    <message>
        <source>Match Paper Size</source>
        <translation>Selon le format du papier</translation>
    </message>
    <message>
        <source>Upper Tray</source>
        <translation>Bac supérieur</translation>
    </message>
    <message>
        <source>Optional Tray</source>
        <translation>Bac optionnel</translation>
    </message>
    <message>
        <source>Plain Paper</source>
        <translation>Papier ordinaire</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Thick Stock</source>
        <translation>Papier épais</translation>
    </message>
    <message>
        <source>Use printer default</source>
        <translation>Valeur par défaut de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Generate error if paper not available</source>
        <translation>Erreur si le papier manque</translation>
    </message>
    <message>
        <source>Ignore the requested page size</source>
        <translation>Ignorer le format demandé</translation>
    </message>
    <message>
        <source>Nearest available size, adjust page</source>
        <translation>Format le plus proche, ajuster la page</translation>
    </message>
    <message>
        <source>Next larger available size, adjust page</source>
        <translation>Format supérieur, ajuster la page</translation>
    </message>
    <message>
        <source>Nearest available size, no page adjust</source>
        <translation>Format le plus proche, sans ajuster</translation>
    </message>
    <message>
        <source>Next larger available size, no page adjust</source>
        <translation>Format supérieur, sans ajuster</translation>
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
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Beginning</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Les deux</translation>
    </message>
    <message>
        <source>Colorimetric</source>
        <translation>Colorimétrique</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Professionnel</translation>
    </message>
    <message>
        <source>Printer Default</source>
        <translation>Par défaut de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Amélioré</translation>
    </message>
    <message>
        <source>sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Apple 13&apos;&apos; Monitor</source>
        <translation>Moniteur Apple 13&apos;&apos;</translation>
    </message>
    <message>
        <source>Sony Trinitron</source>
        <translation>Sony Trinitron</translation>
    </message>
    <message>
        <source>300 dpi</source>
        <translation>300 ppp</translation>
    </message>
    <message>
        <source>600 dpi</source>
        <translation>600 ppp</translation>
    </message>
    <message>
        <source>1200 dpi</source>
        <translation>1200 ppp</translation>
    </message>
    <message>
        <source>2400 dpi</source>
        <translation>2400 ppp</translation>
    </message>
    <message>
        <source>1 bpp</source>
        <translation>1 bit/pixel</translation>
    </message>
    <message>
        <source>2 bpp</source>
        <translation>2 bits/pixel</translation>
    </message>
    <message>
        <source>4 bpp</source>
        <translation>4 bits/pixel</translation>
    </message>
    <message>
        <source>8 bpp</source>
        <translation>8 bits/pixel</translation>
    </message>
</context>
<context>
    <name>ColorConfiguration</name>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Configuration automatique des couleurs</translation>
    </message>
    <message>
        <source>Graphics Color Configuration</source>
        <translation>Configuration des couleurs pour graphiques</translation>
    </message>
    <message>
        <source>Gray Monochrome Configuration</source>
        <translation>Configuration monochrome en gris</translation>
    </message>
    <message>
        <source>Photographic Color Configuration</source>
        <translation>Configuration des couleurs pour photos</translation>
    </message>
    <message>
        <source>Text Color Configuration</source>
        <translation>Configuration des couleurs pour texte</translation>
    </message>
    <message>
        <source>All Colors as Black Configuration</source>
        <translation>Configuration toutes couleurs en noir</translation>
    </message>
    <message>
        <source>Custom Color Configuration</source>
        <translation>Configuration personnalisée des couleurs</translation>
    </message>
</context>
<context>
    <name>ColorPg</name>
    <message>
        <source>Color Model</source>
        <translation>Modèle de couleur</translation>
    </message>
    <message>
        <source>Full Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>&amp;Full Color</source>
        <translation>&amp;Couleur</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Niveaux de gris</translation>
    </message>
    <message>
        <source>Text/Line Art All Black</source>
        <translation>Texte et traits en noir</translation>
    </message>
    <message>
        <source>Text/Line Art All &amp;Black</source>
        <translation>Texte et traits en n&amp;oir</translation>
    </message>
    <message>
        <source>Chromavel</source>
        <translation>Chromavel</translation>
    </message>
    <message>
        <source>Automatic configuration</source>
        <translation>Configuration automatique</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Graphics configuration</source>
        <translation>Configuration pour graphiques</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Graphiques</translation>
    </message>
    <message>
        <source>Photographic configuration</source>
        <translation>Configuration pour photos</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Photographique</translation>
    </message>
    <message>
        <source>Text configuration</source>
        <translation>Configuration pour texte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Configuration automatique des couleurs</translation>
    </message>
    <message>
        <source>Custom Configuration</source>
        <translation>Configuration personnalisée</translation>
    </message>
    <message>
        <source>&amp;Custom Configuration</source>
        <translation>Con&amp;figuration personnalisée</translation>
    </message>
    <message>
        <source>Page Element</source>
        <translation>Élément de la page</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Images</translation>
    </message>
    <message>
        <source>Line Art</source>
        <translation>Traits</translation>
    </message>
    <message>
        <source>&amp;Line Art</source>
        <translation>&amp;Traits</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>Te&amp;xte</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the configuration as a color profile under this name</source>
        <translation>Enregistrer la configuration comme profil de couleur sous ce nom</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Enre&amp;gistrer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the color profile of this name</source>
        <translation>Supprimer le profil de couleur de ce nom</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>S&amp;upprimer</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Demi-teinte</translation>
    </message>
    <message>
        <source>CRD</source>
        <translation>CRD</translation>
    </message>
    <message>
        <source>Monitor Setup</source>
        <translation>Réglage du moniteur</translation>
    </message>
    <message>
        <source>Color Separations</source>
        <translation>Séparations de couleurs</translation>
    </message>
    <message>
        <source>Color Se&amp;parations</source>
        <translation>Sé&amp;parations de couleurs</translation>
    </message>
    <message>
        <source>Color Strength</source>
        <translation>Intensité des couleurs</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Red color strength, from -50 to 50</source>
        <translation>Intensité du rouge, de -50 à 50</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Green color strength, from -50 to 50</source>
        <translation>Intensité du vert, de -50 à 50</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Blue color strength, from -50 to 50</source>
        <translation>Intensité du bleu, de -50 à 50</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>ColorProfiles</name>
    <message>
        <source>the registry store is read-only</source>
        <translation>le registre est en lecture seule</translation>
    </message>
    <message>
        <source>the name is not valid in the registry store</source>
        <translation>le nom n&apos;est pas valide dans le registre</translation>
    </message>
    <message>
        <source>the color profiles were deleted meanwhile</source>
        <translation>les profils de couleur ont été supprimés entre-temps</translation>
    </message>
    <message>
        <source>registry error %1</source>
        <translation>erreur de registre %1</translation>
    </message>
    <message>
        <source>Color Profile &quot;%1&quot; already exists. Overwrite it?</source>
        <translation>Le profil de couleur « %1 » existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>The color profiles cannot be read: %1.</source>
        <translation>Impossible de lire les profils de couleur : %1.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be saved: %2.</source>
        <translation>Le profil de couleur « %1 » n&apos;a pas pu être enregistré : %2.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be deleted: %2.</source>
        <translation>Le profil de couleur « %1 » n&apos;a pas pu être supprimé : %2.</translation>
    </message>
    <message>
        <source>Invalid Color Profile Name</source>
        <translation>Nom de profil de couleur non valide</translation>
    </message>
    <message>
        <source>Blank color profile names cannot be saved.</source>
        <translation>Un profil de couleur sans nom ne peut pas être enregistré.</translation>
    </message>
    <message>
        <source>Color profile names that begin with a backslash (\) cannot be saved.</source>
        <translation>Les noms de profil de couleur commençant par une barre oblique inverse (\) ne peuvent pas être enregistrés.</translation>
    </message>
    <message>
        <source>Overwrite Color Profile?</source>
        <translation>Remplacer le profil de couleur ?</translation>
    </message>
</context>
<context>
    <name>ConsumePg</name>
    <message>
        <source>Consumables</source>
        <translation>Consommables</translation>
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
        <translation>Vide</translation>
    </message>
    <message>
        <source>Empty to Full</source>
        <translation>De vide à plein</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Plein</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Preventive Maintenance</source>
        <translation>Maintenance préventive</translation>
    </message>
    <message>
        <source>20 K Page PM Needed?</source>
        <translation>Maintenance des 20 000 pages requise ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Yes to No</source>
        <translation>De oui à non</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>120 K Page PM Needed?</source>
        <translation>Maintenance des 120 000 pages requise ?</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Pièces</translation>
    </message>
    <message>
        <source>OPC Cartridge</source>
        <translation>Cartouche OPC</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Replace to OK</source>
        <translation>De remplacer à OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Waste Toner Bottle</source>
        <translation>Récupérateur de toner usagé</translation>
    </message>
    <message>
        <source>Full to Empty</source>
        <translation>De plein à vide</translation>
    </message>
    <message>
        <source>Fuser Oil</source>
        <translation>Huile de fusion</translation>
    </message>
    <message>
        <source>Fuser Cleaning Roller</source>
        <translation>Rouleau de nettoyage du four</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Refresh the printer&apos;s consumables</source>
        <translation>Actualiser l&apos;état des consommables de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Where the levels come from</source>
        <translation>Origine des niveaux</translation>
    </message>
</context>
<context>
    <name>FileChecks</name>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Une erreur inconnue s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 est introuvable.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 contient un chemin non valide.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>Impossible d&apos;ouvrir %1 : trop de fichiers sont ouverts.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>L&apos;accès à %1 a été refusé.</translation>
    </message>
    <message>
        <source>An invalid file handle was associated with %1.</source>
        <translation>Un descripteur de fichier non valide était associé à %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed because it is the current directory.</source>
        <translation>Impossible de supprimer %1 : c&apos;est le dossier courant.</translation>
    </message>
    <message>
        <source>%1 could not be created because the directory is full.</source>
        <translation>Impossible de créer %1 : le dossier est plein.</translation>
    </message>
    <message>
        <source>Seek failed on %1</source>
        <translation>Échec du positionnement dans %1</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Une erreur d&apos;E/S matérielle a été signalée lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>Une violation de partage s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>Une violation de verrouillage s&apos;est produite lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Disque plein lors de l&apos;accès à %1.</translation>
    </message>
    <message>
        <source>An attempt was made to access %1 past its end.</source>
        <translation>Tentative d&apos;accès à %1 au-delà de sa fin.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.
Do you wish to overwrite it?</source>
        <translation>Le fichier « %1 » existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>FontsPg</name>
    <message>
        <source>Use Printer Fonts for all True Type Fonts</source>
        <translation>Polices imprimante pour toutes les TrueType</translation>
    </message>
    <message>
        <source>Every TrueType font is replaced by a font of the printer</source>
        <translation>Chaque police TrueType est remplacée par une police de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Use &amp;Printer Fonts for all True Type Fonts</source>
        <translation>&amp;Polices imprimante pour toutes les TrueType</translation>
    </message>
    <message>
        <source>Use Substitution Table</source>
        <translation>Utiliser la table de substitution</translation>
    </message>
    <message>
        <source>Each TrueType face is replaced or downloaded as the table below says</source>
        <translation>Chaque police TrueType est remplacée ou téléchargée selon la table ci-dessous</translation>
    </message>
    <message>
        <source>Use &amp;Substitution Table</source>
        <translation>Utiliser la table de &amp;substitution</translation>
    </message>
    <message>
        <source>For System Font:</source>
        <translation>Pour la police système :</translation>
    </message>
    <message>
        <source>Use Device Font:</source>
        <translation>Police de l&apos;imprimante :</translation>
    </message>
    <message>
        <source>For System Font</source>
        <translation>Pour la police système</translation>
    </message>
    <message>
        <source>The TrueType faces of the substitution table that are installed</source>
        <translation>Les polices TrueType installées de la table de substitution</translation>
    </message>
    <message>
        <source>Use Device Font</source>
        <translation>Police de l&apos;imprimante</translation>
    </message>
    <message>
        <source>The printer font that replaces the chosen face, or downloading it</source>
        <translation>La police de l&apos;imprimante qui remplace la police choisie, ou son téléchargement</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as:</source>
        <translation>Envoyer les polices TrueType comme :</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as</source>
        <translation>Envoyer les polices TrueType comme</translation>
    </message>
    <message>
        <source>Use Default Substitution</source>
        <translation>Substitution par défaut</translation>
    </message>
    <message>
        <source>Every face of the table gets the printer font the driver is shipped with</source>
        <translation>Chaque police de la table reçoit la police d&apos;imprimante fournie avec le pilote</translation>
    </message>
    <message>
        <source>Use &amp;Default Substitution</source>
        <translation>Substitution par &amp;défaut</translation>
    </message>
</context>
<context>
    <name>GeneralPg</name>
    <message>
        <source>Copies</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>&amp;Collate</source>
        <translation>&amp;Assembler</translation>
    </message>
    <message>
        <source>U&amp;ncollate</source>
        <translation>&amp;Ne pas assembler</translation>
    </message>
    <message>
        <source>Collation picture</source>
        <translation>Illustration de l&apos;assemblage</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>Pa&amp;ysage</translation>
    </message>
    <message>
        <source>Quick Color Setup</source>
        <translation>Réglage rapide des couleurs</translation>
    </message>
    <message>
        <source>Quick colour picture</source>
        <translation>Illustration du réglage des couleurs</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>&amp;First Page Only</source>
        <translation>Première page &amp;seulement</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>Edit the watermark</source>
        <translation>Modifier le filigrane</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Print Page &amp;Borders</source>
        <translation>Imprimer les &amp;bordures</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Paper Size:</source>
        <translation>Format du papier :</translation>
    </message>
    <message>
        <source>Paper Source:</source>
        <translation>Source du papier :</translation>
    </message>
    <message>
        <source>Output Bin:</source>
        <translation>Bac de sortie :</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Résolution :</translation>
    </message>
</context>
<context>
    <name>ImagePg</name>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Résolution (ppp)</translation>
    </message>
    <message>
        <source>Bits per Pixel:</source>
        <translation>Bits par pixel :</translation>
    </message>
    <message>
        <source>Bits per Pixel</source>
        <translation>Bits par pixel</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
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
        <translation>Rotation de 0 degré</translation>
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
        <translation>Rotation de 90 degrés</translation>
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
        <translation>Rotation de 180 degrés</translation>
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
        <translation>Rotation de 270 degrés</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Marges</translation>
    </message>
    <message>
        <source>D&amp;efault</source>
        <translation>&amp;Par défaut</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>The printer&apos;s default margins</source>
        <translation>Les marges par défaut de l&apos;imprimante</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Aucune</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>No margins</source>
        <translation>Aucune marge</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Use &amp;Bitmap Smoothing</source>
        <translation>&amp;Lissage des bitmaps</translation>
    </message>
    <message>
        <source>Use Bitmap Smoothing</source>
        <translation>Lissage des bitmaps</translation>
    </message>
    <message>
        <source>Use &amp;Toner Saving Mode</source>
        <translation>Mode &amp;économie de toner</translation>
    </message>
    <message>
        <source>Use Toner Saving Mode</source>
        <translation>Mode économie de toner</translation>
    </message>
    <message>
        <source>Not available: toner saving stays off</source>
        <translation>Non disponible : l&apos;économie de toner reste désactivée</translation>
    </message>
    <message>
        <source>&amp;Negative Image</source>
        <translation>Image &amp;négative</translation>
    </message>
    <message>
        <source>Negative Image</source>
        <translation>Image négative</translation>
    </message>
    <message>
        <source>Offered for monochrome printing only</source>
        <translation>Proposé uniquement pour l&apos;impression monochrome</translation>
    </message>
    <message>
        <source>&amp;Mirror Image</source>
        <translation>Image en &amp;miroir</translation>
    </message>
    <message>
        <source>Mirror Image</source>
        <translation>Image en miroir</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Mise à l&apos;échelle</translation>
    </message>
    <message>
        <source>Scaling in percent, from 10 to 400</source>
        <translation>Mise à l&apos;échelle en pourcentage, de 10 à 400</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Scaling slider</source>
        <translation>Curseur de mise à l&apos;échelle</translation>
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
        <translation>Personnalisé</translation>
    </message>
</context>
<context>
    <name>MultiImage</name>
    <message>
        <source>N-Up Control by Printer</source>
        <translation>Pages multiples gérées par l&apos;imprimante</translation>
    </message>
    <message>
        <source>&amp;N-Up Control by Printer</source>
        <translation>&amp;Pages multiples gérées par l&apos;imprimante</translation>
    </message>
    <message>
        <source>Number Up</source>
        <translation>Pages par feuille</translation>
    </message>
    <message>
        <source>Number of Rows</source>
        <translation>Nombre de lignes</translation>
    </message>
    <message>
        <source>Number of Cols</source>
        <translation>Nombre de colonnes</translation>
    </message>
    <message>
        <source>Row Spacing</source>
        <translation>Espacement des lignes</translation>
    </message>
    <message>
        <source>Col Spacing</source>
        <translation>Espacement des colonnes</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Disposition des pages</translation>
    </message>
    <message>
        <source>Page Order</source>
        <translation>Ordre des pages</translation>
    </message>
    <message>
        <source>Logical Size</source>
        <translation>Format logique</translation>
    </message>
    <message>
        <source>Border Thickness</source>
        <translation>Épaisseur de bordure</translation>
    </message>
    <message>
        <source>Scale Page to Fit</source>
        <translation>Ajuster la page</translation>
    </message>
    <message>
        <source>&amp;Scale Page to Fit</source>
        <translation>A&amp;juster la page</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>Plage de pages</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Première</translation>
    </message>
    <message>
        <source>Page Range First</source>
        <translation>Première page de la plage</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Page Range Last</source>
        <translation>Dernière page de la plage</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Job Timeout</source>
        <translation>Délai du travail</translation>
    </message>
    <message>
        <source>Job Timeout in seconds</source>
        <translation>Délai du travail en secondes</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>secondes</translation>
    </message>
    <message>
        <source>EOD Mode</source>
        <translation>Mode EOD</translation>
    </message>
    <message>
        <source>End-of-document handling</source>
        <translation>Traitement de fin de document</translation>
    </message>
    <message>
        <source>EOD Position</source>
        <translation>Position EOD</translation>
    </message>
    <message>
        <source>Where the end-of-document mark goes</source>
        <translation>Emplacement de la marque de fin de document</translation>
    </message>
    <message>
        <source>Output to</source>
        <translation>Sortie vers</translation>
    </message>
    <message>
        <source>To &amp;Printer</source>
        <translation>Vers l&apos;&amp;imprimante</translation>
    </message>
    <message>
        <source>To Printer</source>
        <translation>Vers l&apos;imprimante</translation>
    </message>
    <message>
        <source>&amp;Encapsulated PostScript</source>
        <translation>PostScript &amp;encapsulé</translation>
    </message>
    <message>
        <source>Encapsulated PostScript</source>
        <translation>PostScript encapsulé</translation>
    </message>
    <message>
        <source>Device Dependent PS &amp;File</source>
        <translation>&amp;Fichier PS dépendant du périphérique</translation>
    </message>
    <message>
        <source>Device Dependent PS File</source>
        <translation>Fichier PS dépendant du périphérique</translation>
    </message>
    <message>
        <source>Output file name</source>
        <translation>Nom du fichier de sortie</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Browse for the output file</source>
        <translation>Choisir le fichier de sortie</translation>
    </message>
    <message>
        <source>PostScript Options</source>
        <translation>Options PostScript</translation>
    </message>
    <message>
        <source>Use Ado&amp;be Document Structuring Convention</source>
        <translation>Utiliser les conventions de structure A&amp;dobe</translation>
    </message>
    <message>
        <source>Use Adobe Document Structuring Convention</source>
        <translation>Utiliser les conventions de structure Adobe</translation>
    </message>
    <message>
        <source>Allo&amp;w Application to Emit PostScript</source>
        <translation>Autoriser l&apos;application à en&amp;voyer du PostScript</translation>
    </message>
    <message>
        <source>Allow Application to Emit PostScript</source>
        <translation>Autoriser l&apos;application à envoyer du PostScript</translation>
    </message>
    <message>
        <source>Use &amp;Overlays</source>
        <translation>Utiliser les &amp;surimpressions</translation>
    </message>
    <message>
        <source>Use Overlays</source>
        <translation>Utiliser les surimpressions</translation>
    </message>
    <message>
        <source>Overlay Number</source>
        <translation>Numéro de surimpression</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disque</translation>
    </message>
    <message>
        <source>Overlay disk</source>
        <translation>Disque de la surimpression</translation>
    </message>
    <message>
        <source>The printer disk holding the overlay, such as SYS: or DSK1:</source>
        <translation>Le disque de l&apos;imprimante qui contient la surimpression, tel que SYS: ou DSK1:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Overlay file</source>
        <translation>Fichier de surimpression</translation>
    </message>
    <message>
        <source>The overlay file on the printer disk</source>
        <translation>Le fichier de surimpression sur le disque de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Image Mapping</source>
        <translation>Correspondance de l&apos;image</translation>
    </message>
    <message>
        <source>&amp;Sheet</source>
        <translation>Feui&amp;lle</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Feuille</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>Pa&amp;ge</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Placement</translation>
    </message>
    <message>
        <source>A&amp;ll Pages</source>
        <translation>&amp;Toutes</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>Pre&amp;mière</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Première</translation>
    </message>
    <message>
        <source>O&amp;dd Pages</source>
        <translation>Im&amp;paires</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Impaires</translation>
    </message>
    <message>
        <source>E&amp;ven Pages</source>
        <translation>P&amp;aires</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Paires</translation>
    </message>
    <message>
        <source>&amp;Complex</source>
        <translation>&amp;Complexe</translation>
    </message>
    <message>
        <source>Complex</source>
        <translation>Complexe</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Première</translation>
    </message>
    <message>
        <source>The first page of the complex placement</source>
        <translation>La première page du placement complexe</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Pages from one overlay page to the next in the complex placement</source>
        <translation>Pages d&apos;une page de surimpression à la suivante dans le placement complexe</translation>
    </message>
    <message>
        <source>The output file name is invalid, please enter it...</source>
        <translation>Le nom du fichier de sortie n&apos;est pas valide, veuillez le saisir…</translation>
    </message>
    <message>
        <source>Null Output File Name</source>
        <translation>Nom du fichier de sortie vide</translation>
    </message>
    <message>
        <source>An overlay disk name is invalid, please reenter it...</source>
        <translation>Un nom de disque de surimpression n&apos;est pas valide, veuillez le ressaisir…</translation>
    </message>
    <message>
        <source>Invalid Overlay Disk Name</source>
        <translation>Nom de disque de surimpression non valide</translation>
    </message>
    <message>
        <source>An overlay file name is invalid, please reenter it...</source>
        <translation>Un nom de fichier de surimpression n&apos;est pas valide, veuillez le ressaisir…</translation>
    </message>
    <message>
        <source>Invalid Overlay File Name</source>
        <translation>Nom de fichier de surimpression non valide</translation>
    </message>
    <message>
        <source>%1 is too long for the output file name: it holds 30 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 est trop long pour le nom du fichier de sortie : il contient au plus 30 octets, et un caractère hors ASCII simple en occupe deux à quatre.</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps||</source>
        <translation>Fichiers PostScript (*.ps)|*.ps||</translation>
    </message>
    <message>
        <source>Encapsulaed Postscript Files (*.eps)|*.eps||</source>
        <translation>Fichiers PostScript encapsulé (*.eps)|*.eps||</translation>
    </message>
</context>
<context>
    <name>PaperPage</name>
    <message>
        <source>Paper Size</source>
        <translation>Format du papier</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source du papier</translation>
    </message>
    <message>
        <source>Output Bin</source>
        <translation>Bac de sortie</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Type de support</translation>
    </message>
    <message>
        <source>Policy</source>
        <translation>Règle de format</translation>
    </message>
    <message>
        <source>Special Pages</source>
        <translation>Pages spéciales</translation>
    </message>
    <message>
        <source>Header Page</source>
        <translation>Page de garde</translation>
    </message>
    <message>
        <source>&amp;Header Page</source>
        <translation>Page de &amp;garde</translation>
    </message>
    <message>
        <source>Header Page source</source>
        <translation>Source de la page de garde</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>Premi&amp;ère page</translation>
    </message>
    <message>
        <source>First Page source</source>
        <translation>Source de la première page</translation>
    </message>
    <message>
        <source>Trailer Pages</source>
        <translation>Pages de fin</translation>
    </message>
    <message>
        <source>&amp;Trailer Pages</source>
        <translation>Pages de &amp;fin</translation>
    </message>
    <message>
        <source>Trailer Pages source</source>
        <translation>Source des pages de fin</translation>
    </message>
    <message>
        <source>Custom Postscript Header</source>
        <translation>En-tête PostScript personnalisé</translation>
    </message>
    <message>
        <source>Send Internal Header to Printer</source>
        <translation>Envoyer l&apos;en-tête interne à l&apos;imprimante</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;Printer</source>
        <translation>Envoyer l&apos;en-tête interne à l&apos;&amp;imprimante</translation>
    </message>
    <message>
        <source>Send Internal Header to File</source>
        <translation>Envoyer l&apos;en-tête interne dans un fichier</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;File</source>
        <translation>Envoyer l&apos;en-tête interne dans un fic&amp;hier</translation>
    </message>
    <message>
        <source>Send to file name</source>
        <translation>Nom du fichier de destination</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>Browse for the send to file name</source>
        <translation>Choisir le fichier de destination</translation>
    </message>
    <message>
        <source>Send &amp;Now</source>
        <translation>Envoyer &amp;maintenant</translation>
    </message>
    <message>
        <source>Send the internal header now</source>
        <translation>Envoyer l&apos;en-tête interne maintenant</translation>
    </message>
    <message>
        <source>Use External Header File</source>
        <translation>Utiliser un fichier d&apos;en-tête externe</translation>
    </message>
    <message>
        <source>Use &amp;External Header File</source>
        <translation>Utiliser un fichier d&apos;en-tête e&amp;xterne</translation>
    </message>
    <message>
        <source>External header file name</source>
        <translation>Nom du fichier d&apos;en-tête externe</translation>
    </message>
    <message>
        <source>Bro&amp;wse</source>
        <translation>Parco&amp;urir</translation>
    </message>
    <message>
        <source>Browse for the external header file</source>
        <translation>Choisir le fichier d&apos;en-tête externe</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps|All files (*.*)|*.*||</source>
        <translation>Fichiers PostScript (*.ps)|*.ps|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message>
        <source>The external header file name is empty, please enter it...</source>
        <translation>Le nom du fichier d&apos;en-tête externe est vide, veuillez le saisir…</translation>
    </message>
    <message>
        <source>Null External Header File Name</source>
        <translation>Nom du fichier d&apos;en-tête externe vide</translation>
    </message>
    <message>
        <source>The send to file name is empty, please enter it...</source>
        <translation>Le nom du fichier de destination est vide, veuillez le saisir…</translation>
    </message>
    <message>
        <source>Null Send To File Name</source>
        <translation>Nom du fichier de destination vide</translation>
    </message>
    <message>
        <source>%1 is too long for the external header file name: it holds 64 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 est trop long pour le nom du fichier d&apos;en-tête externe : il contient au plus 64 octets, et un caractère hors ASCII simple en occupe deux à quatre.</translation>
    </message>
    <message>
        <source>%1 is too long for the send to file name: it holds 260 characters at most.</source>
        <translation>%1 est trop long pour le nom du fichier de destination : il contient au plus 260 caractères.</translation>
    </message>
</context>
<context>
    <name>QueueChooser</name>
    <message>
        <source>ORVANTE Printer Settings</source>
        <translation>Paramètres d&apos;impression ORVANTE</translation>
    </message>
    <message>
        <source>&amp;Print queues:</source>
        <translation>&amp;Files d&apos;impression :</translation>
    </message>
    <message>
        <source>Print queues</source>
        <translation>Files d&apos;impression</translation>
    </message>
    <message>
        <source>The print queue whose settings to edit</source>
        <translation>La file d&apos;impression dont modifier les paramètres</translation>
    </message>
</context>
<context>
    <name>QueueEdit</name>
    <message>
        <source>The print service could not be reached, so your print options were not changed. The settings are kept and will be offered again the next time you edit this queue.</source>
        <translation>Le service d&apos;impression est injoignable : vos options d&apos;impression n&apos;ont pas été modifiées. Les paramètres sont conservés et vous seront proposés à nouveau la prochaine fois que vous modifierez cette file.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>N-up by the printer: %1 rows by %2 columns</source>
        <translation>Pages multiples gérées par l&apos;imprimante : %1 lignes sur %2 colonnes</translation>
    </message>
    <message>
        <source>The print queue &quot;%1&quot; cannot print:</source>
        <translation>La file d&apos;impression « %1 » ne peut pas imprimer :</translation>
    </message>
    <message>
        <source>Go back to the sheet to choose again, or save the other settings without these.</source>
        <translation>Revenez aux paramètres pour choisir à nouveau, ou enregistrez les autres paramètres sans ceux-ci.</translation>
    </message>
    <message>
        <source>&amp;Back to the Sheet</source>
        <translation>&amp;Retour aux paramètres</translation>
    </message>
    <message>
        <source>&amp;Save the Rest</source>
        <translation>&amp;Enregistrer le reste</translation>
    </message>
</context>
<context>
    <name>RangeCheck</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Veuillez saisir un nombre entier compris entre %1 et %2.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Veuillez saisir un nombre entier.</translation>
    </message>
    <message>
        <source>%1 can only use Western European (Latin-1) characters.</source>
        <translation>%1 ne peut contenir que des caractères d&apos;Europe occidentale (Latin-1).</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Accounting Data</source>
        <translation>Données de comptabilité</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Charge Number</source>
        <translation>Numéro d&apos;imputation</translation>
    </message>
    <message>
        <source>Available Options</source>
        <translation>Options disponibles</translation>
    </message>
    <message>
        <source>Installed Options</source>
        <translation>Options installées</translation>
    </message>
    <message>
        <source>Add the selected option to the installed options</source>
        <translation>Ajouter l&apos;option choisie aux options installées</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Remove the selected option from the installed options</source>
        <translation>Retirer l&apos;option choisie des options installées</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Re&amp;tirer</translation>
    </message>
    <message>
        <source>Configure the selected option</source>
        <translation>Configurer l&apos;option choisie</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurer</translation>
    </message>
    <message>
        <source>Printer Communications </source>
        <translation>Communication avec l&apos;imprimante </translation>
    </message>
    <message>
        <source>SNMP Community</source>
        <translation>Communauté SNMP</translation>
    </message>
    <message>
        <source>IP Name/Address</source>
        <translation>Nom/adresse IP</translation>
    </message>
    <message>
        <source>Bi-directional printer communication status</source>
        <translation>État de la communication bidirectionnelle avec l&apos;imprimante</translation>
    </message>
    <message>
        <source>Set the installed options from the printer</source>
        <translation>Reprendre les options installées de l&apos;imprimante</translation>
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
        <translation>Ce champ</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>No program to show the help was found (xdg-open, from the package xdg-utils). The help document is %1: open it in a web browser.</source>
        <translation>Aucun programme pour afficher l&apos;aide n&apos;a été trouvé (xdg-open, du paquet xdg-utils). Le document d&apos;aide est %1 : ouvrez-le dans un navigateur web.</translation>
    </message>
    <message>
        <source>The help document %1 could not be found.</source>
        <translation>Le document d&apos;aide %1 est introuvable.</translation>
    </message>
</context>
<context>
    <name>WatermarkDlg</name>
    <message>
        <source>Edit Watermark</source>
        <translation>Modifier le filigrane</translation>
    </message>
    <message>
        <source>Profile name</source>
        <translation>Nom du profil</translation>
    </message>
    <message>
        <source>The name the watermark is saved under</source>
        <translation>Le nom sous lequel le filigrane est enregistré</translation>
    </message>
    <message>
        <source>Profile names</source>
        <translation>Noms des profils</translation>
    </message>
    <message>
        <source>The ready-made and saved watermarks</source>
        <translation>Les filigranes prédéfinis et enregistrés</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>S&amp;upprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Watermark Text</source>
        <translation>Texte du filigrane</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>The words printed across the page</source>
        <translation>Les mots imprimés en travers de la page</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Font size in points, 4 to 350</source>
        <translation>Taille de police en points, de 4 à 350</translation>
    </message>
    <message>
        <source>Size arrows</source>
        <translation>Flèches de la taille</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Text Properties</source>
        <translation>Propriétés du texte</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>Niveaux de &amp;gris</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Gray darkness</source>
        <translation>Intensité du gris</translation>
    </message>
    <message>
        <source>How dark the gray is, 0 (white) to 100 (black)</source>
        <translation>Intensité du gris, de 0 (blanc) à 100 (noir)</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Gray darkness slider</source>
        <translation>Curseur d&apos;intensité du gris</translation>
    </message>
    <message>
        <source>From white at the left to black at the right</source>
        <translation>Du blanc à gauche au noir à droite</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Couleur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Color list</source>
        <translation>Liste des couleurs</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Cen&amp;ter</source>
        <translation>Cen&amp;tré</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Position &amp;relative to center</source>
        <translation>Position &amp;relative au centre</translation>
    </message>
    <message>
        <source>Position relative to center</source>
        <translation>Position relative au centre</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Points right of the centre, negative for left</source>
        <translation>Points à droite du centre, négatif pour la gauche</translation>
    </message>
    <message>
        <source>x arrows</source>
        <translation>Flèches de x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Points above the centre, negative for below</source>
        <translation>Points au-dessus du centre, négatif pour en dessous</translation>
    </message>
    <message>
        <source>y arrows</source>
        <translation>Flèches de y</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 to 360</source>
        <translation>Degrés dans le sens antihoraire, de 0 à 360</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Angle slider</source>
        <translation>Curseur de l&apos;angle</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 at the left to 360 at the right</source>
        <translation>Degrés dans le sens antihoraire, 0 à gauche et 360 à droite</translation>
    </message>
    <message>
        <source>360</source>
        <translation>360</translation>
    </message>
    <message>
        <source>Print watermark</source>
        <translation>Impression du filigrane</translation>
    </message>
    <message>
        <source>In &amp;background</source>
        <translation>En &amp;arrière-plan</translation>
    </message>
    <message>
        <source>In background</source>
        <translation>En arrière-plan</translation>
    </message>
    <message>
        <source>As &amp;outline only</source>
        <translation>C&amp;ontour seulement</translation>
    </message>
    <message>
        <source>As outline only</source>
        <translation>Contour seulement</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>WatermarkEditor</name>
    <message>
        <source>Please enter a name for the watermark.</source>
        <translation>Veuillez saisir un nom pour le filigrane.</translation>
    </message>
    <message>
        <source>&quot;None&quot; means no watermark. Please enter another name.</source>
        <translation>« None » signifie « aucun filigrane ». Veuillez saisir un autre nom.</translation>
    </message>
    <message>
        <source>A watermark name can have at most %1 characters.</source>
        <translation>Un nom de filigrane ne peut pas dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>The watermark &quot;%1&quot; could not be saved.</source>
        <translation>Le filigrane « %1 » n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>A watermark name</source>
        <translation>Un nom de filigrane</translation>
    </message>
</context>
<context>
    <name>orvante::CColorPg</name>
    <message>
        <source>Name list</source>
        <translation>Liste des noms</translation>
    </message>
    <message>
        <source>A color profile name</source>
        <translation>Un nom de profil de couleur</translation>
    </message>
</context>
<context>
    <name>orvante::CConsumePg</name>
    <message>
        <source>Some remaining</source>
        <translation>Reste un peu</translation>
    </message>
    <message>
        <source>No limit</source>
        <translation>Illimité</translation>
    </message>
    <message>
        <source>Level unknown</source>
        <translation>Niveau inconnu</translation>
    </message>
    <message>
        <source>Capacity unknown</source>
        <translation>Capacité inconnue</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverPage</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Undo the changes on this page</source>
        <translation>Annuler les modifications de cette page</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverSheet</name>
    <message>
        <source>ORVANTE Printer Driver</source>
        <translation>Pilote d&apos;imprimante ORVANTE</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Travail</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Imaging</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Multiple Images</source>
        <translation>Pages multiples</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Consumables</source>
        <translation>Consommables</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Pages de paramètres</translation>
    </message>
</context>
<context>
    <name>orvante::CLogo</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>Logo ORVANTE</translation>
    </message>
    <message>
        <source>PostScript Printer Driver</source>
        <translation>Pilote d&apos;imprimante PostScript</translation>
    </message>
</context>
<context>
    <name>orvante::COutputPg</name>
    <message>
        <source>An overlay&apos;s disk</source>
        <translation>Le disque d&apos;une surimpression</translation>
    </message>
    <message>
        <source>An overlay&apos;s file name</source>
        <translation>Le nom de fichier d&apos;une surimpression</translation>
    </message>
</context>
<context>
    <name>orvante::CPreviewPane</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>A picture of the printed sheet</source>
        <translation>Une illustration de la feuille imprimée</translation>
    </message>
</context>
<context>
    <name>orvante::CSettings</name>
    <message>
        <source>Checking bi-directional printer communication availability.</source>
        <translation>Vérification de la communication bidirectionnelle avec l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is established.</source>
        <translation>La communication bidirectionnelle avec l&apos;imprimante est établie.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is not available.</source>
        <translation>La communication bidirectionnelle avec l&apos;imprimante n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Fixed Disk Drive</source>
        <translation>Disque dur</translation>
    </message>
    <message>
        <source>Optional Input Bin</source>
        <translation>Bac d&apos;alimentation optionnel</translation>
    </message>
</context>
<context>
    <name>orvante::CUpDown</name>
    <message>
        <source>Increase</source>
        <translation>Augmenter</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Diminuer</translation>
    </message>
    <message>
        <source> up</source>
        <translation> augmenter</translation>
    </message>
    <message>
        <source> down</source>
        <translation> diminuer</translation>
    </message>
</context>
<context>
    <name>orvante::CWatermarkDlg</name>
    <message>
        <source>The watermark text</source>
        <translation>Le texte du filigrane</translation>
    </message>
</context>
</TS>
