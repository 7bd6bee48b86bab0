<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutPg</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>Logotipo de ORVANTE</translation>
    </message>
    <message>
        <source>Driver release information</source>
        <translation>Información de versión del controlador</translation>
    </message>
    <message>
        <source>Restore Driver Defaults</source>
        <translation>Restaurar valores predeterminados del controlador</translation>
    </message>
    <message>
        <source>&amp;Restore Driver Defaults</source>
        <translation>&amp;Restaurar valores predeterminados del controlador</translation>
    </message>
</context>
<context>
    <name>Choice</name>
    <message>
        <source>1 Page Image Per Sheet</source>
        <translation>1 página por hoja</translation>
    </message>
    <message>
        <source>2 Page Images Per Sheet</source>
        <translation>2 páginas por hoja</translation>
    </message>
    <message>
        <source>4 Page Images Per Sheet</source>
        <translation>4 páginas por hoja</translation>
    </message>
    <message>
        <source>6 Page Images Per Sheet</source>
        <translation>6 páginas por hoja</translation>
    </message>
    <message>
        <source>8 Page Images Per Sheet</source>
        <translation>8 páginas por hoja</translation>
    </message>
    <message>
        <source>Automatic Color Control</source>
        <translation>Control automático del color</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Fotográfico</translation>
    </message>
    <message>
        <source>Text and Spot Color</source>
        <translation>Texto y colores planos</translation>
    </message>
    <message>
        <source>Color All Black</source>
        <translation>Todos los colores en negro</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Right Down</source>
        <translation>Hacia la derecha y abajo</translation>
    </message>
    <message>
        <source>Down Right</source>
        <translation>Hacia abajo y a la derecha</translation>
    </message>
    <message>
        <source>Left Down</source>
        <translation>Hacia la izquierda y abajo</translation>
    </message>
    <message>
        <source>Down Left</source>
        <translation>Hacia abajo y a la izquierda</translation>
    </message>
    <message>
        <source>Right Up</source>
        <translation>Hacia la derecha y arriba</translation>
    </message>
    <message>
        <source>Up Right</source>
        <translation>Hacia arriba y a la derecha</translation>
    </message>
    <message>
        <source>Left Up</source>
        <translation>Hacia la izquierda y arriba</translation>
    </message>
    <message>
        <source>Up Left</source>
        <translation>Hacia arriba y a la izquierda</translation>
    </message>
    <message>
        <source>Letter 8 1/2 x 11 in</source>
        <translation>Carta 8 1/2 x 11 pulg.</translation>
    </message>
    <message>
        <source>Legal 8 1/2 x 14 in</source>
        <translation>Oficio 8 1/2 x 14 pulg.</translation>
    </message>
    <message>
        <source>Executive 7 1/4 x 10 1/2 in</source>
        <translation>Ejecutivo 7 1/4 x 10 1/2 pulg.</translation>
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
        <translation>Folio 8 1/2 x 13 pulg.</translation>
    </message>
    <message>
        <source>SP Folio 8.5 x 12.4 in</source>
        <translation>SP Folio 8,5 x 12,4 pulg.</translation>
    </message>
    <message>
        <source>UK Quarto 8 x 10 in</source>
        <translation>Cuarto UK 8 x 10 pulg.</translation>
    </message>
    <message>
        <source>Foolscap 8 x 13 in</source>
        <translation>Foolscap 8 x 13 pulg.</translation>
    </message>
    <message>
        <source>B5 ISO 176mm x 250mm</source>
        <translation>B5 ISO 176 x 250 mm</translation>
    </message>
    <message>
        <source>Universal</source>
        <translation>Universal</translation>
    </message>
    <message>
        <source>Envelope DL 110 x 220mm</source>
        <translation>Sobre DL 110 x 220 mm</translation>
    </message>
    <message>
        <source>Envelope #10 4 1/8 x 9 1/2</source>
        <translation>Sobre n.º 10 4 1/8 x 9 1/2 pulg.</translation>
    </message>
    <message>
        <source>Statement 5 1/2 x 8 1/2 in</source>
        <translation>Media carta 5 1/2 x 8 1/2 pulg.</translation>
    </message>
    <message>
        <source>A5 148 x 210 mm</source>
        <translation>A5 148 x 210 mm</translation>
    </message>
    <message>
        <source>Match Paper Size</source>
        <translation>Según el tamaño del papel</translation>
    </message>
    <message>
        <source>Upper Tray</source>
        <translation>Bandeja superior</translation>
    </message>
    <message>
        <source>Optional Tray</source>
        <translation>Bandeja opcional</translation>
    </message>
    <message>
        <source>Plain Paper</source>
        <translation>Papel normal</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparencia</translation>
    </message>
    <message>
        <source>Thick Stock</source>
        <translation>Papel grueso</translation>
    </message>
    <message>
        <source>Use printer default</source>
        <translation>Usar el valor de la impresora</translation>
    </message>
    <message>
        <source>Generate error if paper not available</source>
        <translation>Error si no hay ese papel</translation>
    </message>
    <message>
        <source>Ignore the requested page size</source>
        <translation>Ignorar el tamaño pedido</translation>
    </message>
    <message>
        <source>Nearest available size, adjust page</source>
        <translation>Tamaño más próximo, ajustar página</translation>
    </message>
    <message>
        <source>Next larger available size, adjust page</source>
        <translation>Tamaño mayor siguiente, ajustar página</translation>
    </message>
    <message>
        <source>Nearest available size, no page adjust</source>
        <translation>Tamaño más próximo, sin ajustar</translation>
    </message>
    <message>
        <source>Next larger available size, no page adjust</source>
        <translation>Tamaño mayor siguiente, sin ajustar</translation>
    </message>
    <message>
        <source>Bitmap (Type 3)</source>
        <translation>Mapa de bits (Type 3)</translation>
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
        <translation>Estándar</translation>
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
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Beginning</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Ambas</translation>
    </message>
    <message>
        <source>Colorimetric</source>
        <translation>Colorimétrico</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Empresarial</translation>
    </message>
    <message>
        <source>Printer Default</source>
        <translation>Predeterminado de la impresora</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Mejorado</translation>
    </message>
    <message>
        <source>sRGB</source>
        <translation>sRGB</translation>
    </message>
    <message>
        <source>Apple 13&apos;&apos; Monitor</source>
        <translation>Monitor Apple de 13&apos;&apos;</translation>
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
        <translation>1 bit/píxel</translation>
    </message>
    <message>
        <source>2 bpp</source>
        <translation>2 bits/píxel</translation>
    </message>
    <message>
        <source>4 bpp</source>
        <translation>4 bits/píxel</translation>
    </message>
    <message>
        <source>8 bpp</source>
        <translation>8 bits/píxel</translation>
    </message>
</context>
<context>
    <name>ColorConfiguration</name>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Configuración automática del color</translation>
    </message>
    <message>
        <source>Graphics Color Configuration</source>
        <translation>Configuración de color para gráficos</translation>
    </message>
    <message>
        <source>Gray Monochrome Configuration</source>
        <translation>Configuración monocroma en gris</translation>
    </message>
    <message>
        <source>Photographic Color Configuration</source>
        <translation>Configuración de color para fotos</translation>
    </message>
    <message>
        <source>Text Color Configuration</source>
        <translation>Configuración de color para texto</translation>
    </message>
    <message>
        <source>All Colors as Black Configuration</source>
        <translation>Configuración con todo en negro</translation>
    </message>
    <message>
        <source>Custom Color Configuration</source>
        <translation>Configuración de color personalizada</translation>
    </message>
</context>
<context>
    <name>ColorPg</name>
    <message>
        <source>Color Model</source>
        <translation>Modelo de color</translation>
    </message>
    <message>
        <source>Full Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>&amp;Full Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Escala de grises</translation>
    </message>
    <message>
        <source>Text/Line Art All Black</source>
        <translation>Texto y líneas en negro</translation>
    </message>
    <message>
        <source>Text/Line Art All &amp;Black</source>
        <translation>Texto y líneas en &amp;negro</translation>
    </message>
    <message>
        <source>Chromavel</source>
        <translation>Chromavel</translation>
    </message>
    <message>
        <source>Automatic configuration</source>
        <translation>Configuración automática</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Graphics configuration</source>
        <translation>Configuración para gráficos</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Photographic configuration</source>
        <translation>Configuración para fotos</translation>
    </message>
    <message>
        <source>Photographic</source>
        <translation>Fotográfico</translation>
    </message>
    <message>
        <source>Text configuration</source>
        <translation>Configuración para texto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Automatic Color Configuration</source>
        <translation>Configuración automática del color</translation>
    </message>
    <message>
        <source>Custom Configuration</source>
        <translation>Configuración personalizada</translation>
    </message>
    <message>
        <source>&amp;Custom Configuration</source>
        <translation>Configuración personali&amp;zada</translation>
    </message>
    <message>
        <source>Page Element</source>
        <translation>Elemento de la página</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Imágenes</translation>
    </message>
    <message>
        <source>Line Art</source>
        <translation>Dibujos lineales</translation>
    </message>
    <message>
        <source>&amp;Line Art</source>
        <translation>Di&amp;bujos lineales</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Texto</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save the configuration as a color profile under this name</source>
        <translation>Guardar la configuración como perfil de color con este nombre</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete the color profile of this name</source>
        <translation>Eliminar el perfil de color con este nombre</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Semitono</translation>
    </message>
    <message>
        <source>CRD</source>
        <translation>CRD</translation>
    </message>
    <message>
        <source>Monitor Setup</source>
        <translation>Configuración del monitor</translation>
    </message>
    <message>
        <source>Color Separations</source>
        <translation>Separaciones de color</translation>
    </message>
    <message>
        <source>Color Se&amp;parations</source>
        <translation>Se&amp;paraciones de color</translation>
    </message>
    <message>
        <source>Color Strength</source>
        <translation>Intensidad del color</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Red color strength, from -50 to 50</source>
        <translation>Intensidad del rojo, de -50 a 50</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Green color strength, from -50 to 50</source>
        <translation>Intensidad del verde, de -50 a 50</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Blue color strength, from -50 to 50</source>
        <translation>Intensidad del azul, de -50 a 50</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>ColorProfiles</name>
    <message>
        <source>the registry store is read-only</source>
        <translation>el registro es de solo lectura</translation>
    </message>
    <message>
        <source>the name is not valid in the registry store</source>
        <translation>el nombre no es válido en el registro</translation>
    </message>
    <message>
        <source>the color profiles were deleted meanwhile</source>
        <translation>los perfiles de color se eliminaron entretanto</translation>
    </message>
    <message>
        <source>registry error %1</source>
        <translation>error de registro %1</translation>
    </message>
    <message>
        <source>Color Profile &quot;%1&quot; already exists. Overwrite it?</source>
        <translation>El perfil de color «%1» ya existe. ¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>The color profiles cannot be read: %1.</source>
        <translation>No se pueden leer los perfiles de color: %1.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be saved: %2.</source>
        <translation>No se pudo guardar el perfil de color «%1»: %2.</translation>
    </message>
    <message>
        <source>Color profile &quot;%1&quot; could not be deleted: %2.</source>
        <translation>No se pudo eliminar el perfil de color «%1»: %2.</translation>
    </message>
    <message>
        <source>Invalid Color Profile Name</source>
        <translation>Nombre de perfil de color no válido</translation>
    </message>
    <message>
        <source>Blank color profile names cannot be saved.</source>
        <translation>No se puede guardar un perfil de color sin nombre.</translation>
    </message>
    <message>
        <source>Color profile names that begin with a backslash (\) cannot be saved.</source>
        <translation>No se pueden guardar nombres de perfil de color que empiecen por una barra invertida (\).</translation>
    </message>
    <message>
        <source>Overwrite Color Profile?</source>
        <translation>¿Sobrescribir el perfil de color?</translation>
    </message>
</context>
<context>
    <name>ConsumePg</name>
    <message>
        <source>Consumables</source>
        <translation>Consumibles</translation>
    </message>
    <message>
        <source>Toner</source>
        <translation>Tóner</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vacío</translation>
    </message>
    <message>
        <source>Empty to Full</source>
        <translation>De vacío a lleno</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Lleno</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Preventive Maintenance</source>
        <translation>Mantenimiento preventivo</translation>
    </message>
    <message>
        <source>20 K Page PM Needed?</source>
        <translation>¿Mantenimiento de 20.000 páginas?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Yes to No</source>
        <translation>De sí a no</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>120 K Page PM Needed?</source>
        <translation>¿Mantenimiento de 120.000 páginas?</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>OPC Cartridge</source>
        <translation>Cartucho OPC</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sustituir</translation>
    </message>
    <message>
        <source>Replace to OK</source>
        <translation>De sustituir a correcto</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Waste Toner Bottle</source>
        <translation>Depósito de tóner residual</translation>
    </message>
    <message>
        <source>Full to Empty</source>
        <translation>De lleno a vacío</translation>
    </message>
    <message>
        <source>Fuser Oil</source>
        <translation>Aceite del fusor</translation>
    </message>
    <message>
        <source>Fuser Cleaning Roller</source>
        <translation>Rodillo de limpieza del fusor</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Refresh the printer&apos;s consumables</source>
        <translation>Actualizar el estado de los consumibles de la impresora</translation>
    </message>
    <message>
        <source>Where the levels come from</source>
        <translation>De dónde proceden los niveles</translation>
    </message>
</context>
<context>
    <name>FileChecks</name>
    <message>
        <source>An unknown error occurred while accessing %1.</source>
        <translation>Se produjo un error desconocido al acceder a %1.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>No se encontró %1.</translation>
    </message>
    <message>
        <source>%1 contains an invalid path.</source>
        <translation>%1 contiene una ruta no válida.</translation>
    </message>
    <message>
        <source>%1 could not be opened because there are too many open files.</source>
        <translation>No se pudo abrir %1 porque hay demasiados archivos abiertos.</translation>
    </message>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Se denegó el acceso a %1.</translation>
    </message>
    <message>
        <source>An invalid file handle was associated with %1.</source>
        <translation>Había un descriptor de archivo no válido asociado a %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed because it is the current directory.</source>
        <translation>No se pudo eliminar %1 porque es la carpeta actual.</translation>
    </message>
    <message>
        <source>%1 could not be created because the directory is full.</source>
        <translation>No se pudo crear %1 porque la carpeta está llena.</translation>
    </message>
    <message>
        <source>Seek failed on %1</source>
        <translation>Error de posicionamiento en %1</translation>
    </message>
    <message>
        <source>A hardware I/O error was reported while accessing %1.</source>
        <translation>Se notificó un error de E/S del hardware al acceder a %1.</translation>
    </message>
    <message>
        <source>A sharing violation occurred while accessing %1.</source>
        <translation>Se produjo una infracción de uso compartido al acceder a %1.</translation>
    </message>
    <message>
        <source>A locking violation occurred while accessing %1.</source>
        <translation>Se produjo una infracción de bloqueo al acceder a %1.</translation>
    </message>
    <message>
        <source>Disk full while accessing %1.</source>
        <translation>Disco lleno al acceder a %1.</translation>
    </message>
    <message>
        <source>An attempt was made to access %1 past its end.</source>
        <translation>Se intentó acceder a %1 más allá de su final.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.
Do you wish to overwrite it?</source>
        <translation>El archivo «%1» ya existe.
¿Desea sobrescribirlo?</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>FontsPg</name>
    <message>
        <source>Use Printer Fonts for all True Type Fonts</source>
        <translation>Fuentes de impresora para todas las TrueType</translation>
    </message>
    <message>
        <source>Every TrueType font is replaced by a font of the printer</source>
        <translation>Cada fuente TrueType se sustituye por una fuente de la impresora</translation>
    </message>
    <message>
        <source>Use &amp;Printer Fonts for all True Type Fonts</source>
        <translation>Fuentes de &amp;impresora para todas las TrueType</translation>
    </message>
    <message>
        <source>Use Substitution Table</source>
        <translation>Usar la tabla de sustitución</translation>
    </message>
    <message>
        <source>Each TrueType face is replaced or downloaded as the table below says</source>
        <translation>Cada fuente TrueType se sustituye o se descarga según la tabla de abajo</translation>
    </message>
    <message>
        <source>Use &amp;Substitution Table</source>
        <translation>Usar la tabla de &amp;sustitución</translation>
    </message>
    <message>
        <source>For System Font:</source>
        <translation>Para la fuente del sistema:</translation>
    </message>
    <message>
        <source>Use Device Font:</source>
        <translation>Fuente de la impresora:</translation>
    </message>
    <message>
        <source>For System Font</source>
        <translation>Para la fuente del sistema</translation>
    </message>
    <message>
        <source>The TrueType faces of the substitution table that are installed</source>
        <translation>Las fuentes TrueType instaladas de la tabla de sustitución</translation>
    </message>
    <message>
        <source>Use Device Font</source>
        <translation>Fuente de la impresora</translation>
    </message>
    <message>
        <source>The printer font that replaces the chosen face, or downloading it</source>
        <translation>La fuente de la impresora que sustituye a la elegida, o su descarga</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as:</source>
        <translation>Enviar las fuentes TrueType como:</translation>
    </message>
    <message>
        <source>Send True Type Fonts to Printer as</source>
        <translation>Enviar las fuentes TrueType como</translation>
    </message>
    <message>
        <source>Use Default Substitution</source>
        <translation>Sustitución predeterminada</translation>
    </message>
    <message>
        <source>Every face of the table gets the printer font the driver is shipped with</source>
        <translation>Cada fuente de la tabla recibe la fuente de impresora que trae el controlador</translation>
    </message>
    <message>
        <source>Use &amp;Default Substitution</source>
        <translation>Sustitución &amp;predeterminada</translation>
    </message>
</context>
<context>
    <name>GeneralPg</name>
    <message>
        <source>Copies</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>&amp;Collate</source>
        <translation>&amp;Intercalar</translation>
    </message>
    <message>
        <source>U&amp;ncollate</source>
        <translation>&amp;No intercalar</translation>
    </message>
    <message>
        <source>Collation picture</source>
        <translation>Imagen de la intercalación</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Vertical</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Horizontal</translation>
    </message>
    <message>
        <source>Quick Color Setup</source>
        <translation>Ajuste rápido del color</translation>
    </message>
    <message>
        <source>Quick colour picture</source>
        <translation>Imagen del ajuste de color</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>&amp;First Page Only</source>
        <translation>Solo la &amp;primera página</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Edit the watermark</source>
        <translation>Editar la marca de agua</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Print Page &amp;Borders</source>
        <translation>Imprimir &amp;bordes de página</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Paper Size:</source>
        <translation>Tamaño del papel:</translation>
    </message>
    <message>
        <source>Paper Source:</source>
        <translation>Origen del papel:</translation>
    </message>
    <message>
        <source>Output Bin:</source>
        <translation>Bandeja de salida:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolución:</translation>
    </message>
</context>
<context>
    <name>ImagePg</name>
    <message>
        <source>Resolution (DPI)</source>
        <translation>Resolución (ppp)</translation>
    </message>
    <message>
        <source>Bits per Pixel:</source>
        <translation>Bits por píxel:</translation>
    </message>
    <message>
        <source>Bits per Pixel</source>
        <translation>Bits por píxel</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotación</translation>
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
        <translation>Rotación de 0 grados</translation>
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
        <translation>Rotación de 90 grados</translation>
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
        <translation>Rotación de 180 grados</translation>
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
        <translation>Rotación de 270 grados</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Márgenes</translation>
    </message>
    <message>
        <source>D&amp;efault</source>
        <translation>&amp;Predeterminados</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminados</translation>
    </message>
    <message>
        <source>The printer&apos;s default margins</source>
        <translation>Los márgenes predeterminados de la impresora</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Ninguno</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>No margins</source>
        <translation>Sin márgenes</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Use &amp;Bitmap Smoothing</source>
        <translation>&amp;Suavizado de mapas de bits</translation>
    </message>
    <message>
        <source>Use Bitmap Smoothing</source>
        <translation>Suavizado de mapas de bits</translation>
    </message>
    <message>
        <source>Use &amp;Toner Saving Mode</source>
        <translation>Modo de a&amp;horro de tóner</translation>
    </message>
    <message>
        <source>Use Toner Saving Mode</source>
        <translation>Modo de ahorro de tóner</translation>
    </message>
    <message>
        <source>Not available: toner saving stays off</source>
        <translation>No disponible: el ahorro de tóner sigue desactivado</translation>
    </message>
    <message>
        <source>&amp;Negative Image</source>
        <translation>Imagen ne&amp;gativa</translation>
    </message>
    <message>
        <source>Negative Image</source>
        <translation>Imagen negativa</translation>
    </message>
    <message>
        <source>Offered for monochrome printing only</source>
        <translation>Solo disponible para impresión monocroma</translation>
    </message>
    <message>
        <source>&amp;Mirror Image</source>
        <translation>Imagen de esp&amp;ejo</translation>
    </message>
    <message>
        <source>Mirror Image</source>
        <translation>Imagen de espejo</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Scaling in percent, from 10 to 400</source>
        <translation>Escala en porcentaje, de 10 a 400</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Scaling slider</source>
        <translation>Control deslizante de escala</translation>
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
        <translation>Personalizado</translation>
    </message>
</context>
<context>
    <name>MultiImage</name>
    <message>
        <source>N-Up Control by Printer</source>
        <translation>Varias páginas por hoja en la impresora</translation>
    </message>
    <message>
        <source>&amp;N-Up Control by Printer</source>
        <translation>&amp;Varias páginas por hoja en la impresora</translation>
    </message>
    <message>
        <source>Number Up</source>
        <translation>Páginas por hoja</translation>
    </message>
    <message>
        <source>Number of Rows</source>
        <translation>Número de filas</translation>
    </message>
    <message>
        <source>Number of Cols</source>
        <translation>Número de columnas</translation>
    </message>
    <message>
        <source>Row Spacing</source>
        <translation>Espacio entre filas</translation>
    </message>
    <message>
        <source>Col Spacing</source>
        <translation>Espacio entre columnas</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Disposición de páginas</translation>
    </message>
    <message>
        <source>Page Order</source>
        <translation>Orden de páginas</translation>
    </message>
    <message>
        <source>Logical Size</source>
        <translation>Tamaño lógico</translation>
    </message>
    <message>
        <source>Border Thickness</source>
        <translation>Grosor del borde</translation>
    </message>
    <message>
        <source>Scale Page to Fit</source>
        <translation>Ajustar la página</translation>
    </message>
    <message>
        <source>&amp;Scale Page to Fit</source>
        <translation>A&amp;justar la página</translation>
    </message>
    <message>
        <source>Page Range</source>
        <translation>Intervalo de páginas</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Primera</translation>
    </message>
    <message>
        <source>Page Range First</source>
        <translation>Primera página del intervalo</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Última</translation>
    </message>
    <message>
        <source>Page Range Last</source>
        <translation>Última página del intervalo</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Job Timeout</source>
        <translation>Tiempo límite del trabajo</translation>
    </message>
    <message>
        <source>Job Timeout in seconds</source>
        <translation>Tiempo límite del trabajo en segundos</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>segundos</translation>
    </message>
    <message>
        <source>EOD Mode</source>
        <translation>Modo EOD</translation>
    </message>
    <message>
        <source>End-of-document handling</source>
        <translation>Tratamiento del fin de documento</translation>
    </message>
    <message>
        <source>EOD Position</source>
        <translation>Posición EOD</translation>
    </message>
    <message>
        <source>Where the end-of-document mark goes</source>
        <translation>Dónde va la marca de fin de documento</translation>
    </message>
    <message>
        <source>Output to</source>
        <translation>Salida a</translation>
    </message>
    <message>
        <source>To &amp;Printer</source>
        <translation>A la &amp;impresora</translation>
    </message>
    <message>
        <source>To Printer</source>
        <translation>A la impresora</translation>
    </message>
    <message>
        <source>&amp;Encapsulated PostScript</source>
        <translation>PostScript &amp;encapsulado</translation>
    </message>
    <message>
        <source>Encapsulated PostScript</source>
        <translation>PostScript encapsulado</translation>
    </message>
    <message>
        <source>Device Dependent PS &amp;File</source>
        <translation>&amp;Archivo PS dependiente del dispositivo</translation>
    </message>
    <message>
        <source>Device Dependent PS File</source>
        <translation>Archivo PS dependiente del dispositivo</translation>
    </message>
    <message>
        <source>Output file name</source>
        <translation>Nombre del archivo de salida</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Browse for the output file</source>
        <translation>Elegir el archivo de salida</translation>
    </message>
    <message>
        <source>PostScript Options</source>
        <translation>Opciones de PostScript</translation>
    </message>
    <message>
        <source>Use Ado&amp;be Document Structuring Convention</source>
        <translation>Usar las convenciones de estructura de Ado&amp;be</translation>
    </message>
    <message>
        <source>Use Adobe Document Structuring Convention</source>
        <translation>Usar las convenciones de estructura de Adobe</translation>
    </message>
    <message>
        <source>Allo&amp;w Application to Emit PostScript</source>
        <translation>Permitir que la aplicación en&amp;víe PostScript</translation>
    </message>
    <message>
        <source>Allow Application to Emit PostScript</source>
        <translation>Permitir que la aplicación envíe PostScript</translation>
    </message>
    <message>
        <source>Use &amp;Overlays</source>
        <translation>Usar &amp;superposiciones</translation>
    </message>
    <message>
        <source>Use Overlays</source>
        <translation>Usar superposiciones</translation>
    </message>
    <message>
        <source>Overlay Number</source>
        <translation>Número de superposición</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Disco</translation>
    </message>
    <message>
        <source>Overlay disk</source>
        <translation>Disco de la superposición</translation>
    </message>
    <message>
        <source>The printer disk holding the overlay, such as SYS: or DSK1:</source>
        <translation>El disco de la impresora que contiene la superposición, como SYS: o DSK1:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Overlay file</source>
        <translation>Archivo de superposición</translation>
    </message>
    <message>
        <source>The overlay file on the printer disk</source>
        <translation>El archivo de superposición en el disco de la impresora</translation>
    </message>
    <message>
        <source>Image Mapping</source>
        <translation>Correspondencia de la imagen</translation>
    </message>
    <message>
        <source>&amp;Sheet</source>
        <translation>&amp;Hoja</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Hoja</translation>
    </message>
    <message>
        <source>Pa&amp;ge</source>
        <translation>Pá&amp;gina</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Placement</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>A&amp;ll Pages</source>
        <translation>&amp;Todas</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>Pri&amp;mera</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Primera</translation>
    </message>
    <message>
        <source>O&amp;dd Pages</source>
        <translation>Im&amp;pares</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Impares</translation>
    </message>
    <message>
        <source>E&amp;ven Pages</source>
        <translation>Pa&amp;res</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Pares</translation>
    </message>
    <message>
        <source>&amp;Complex</source>
        <translation>&amp;Compleja</translation>
    </message>
    <message>
        <source>Complex</source>
        <translation>Compleja</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Primera</translation>
    </message>
    <message>
        <source>The first page of the complex placement</source>
        <translation>La primera página de la ubicación compleja</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Ciclo</translation>
    </message>
    <message>
        <source>Pages from one overlay page to the next in the complex placement</source>
        <translation>Páginas entre una página de superposición y la siguiente en la ubicación compleja</translation>
    </message>
    <message>
        <source>The output file name is invalid, please enter it...</source>
        <translation>El nombre del archivo de salida no es válido; escríbalo…</translation>
    </message>
    <message>
        <source>Null Output File Name</source>
        <translation>Nombre del archivo de salida vacío</translation>
    </message>
    <message>
        <source>An overlay disk name is invalid, please reenter it...</source>
        <translation>Un nombre de disco de superposición no es válido; vuelva a escribirlo…</translation>
    </message>
    <message>
        <source>Invalid Overlay Disk Name</source>
        <translation>Nombre de disco de superposición no válido</translation>
    </message>
    <message>
        <source>An overlay file name is invalid, please reenter it...</source>
        <translation>Un nombre de archivo de superposición no es válido; vuelva a escribirlo…</translation>
    </message>
    <message>
        <source>Invalid Overlay File Name</source>
        <translation>Nombre de archivo de superposición no válido</translation>
    </message>
    <message>
        <source>%1 is too long for the output file name: it holds 30 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 es demasiado largo para el nombre del archivo de salida: admite 30 bytes como máximo, y un carácter fuera del ASCII básico ocupa de dos a cuatro.</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps||</source>
        <translation>Archivos PostScript (*.ps)|*.ps||</translation>
    </message>
    <message>
        <source>Encapsulaed Postscript Files (*.eps)|*.eps||</source>
        <translation>Archivos PostScript encapsulado (*.eps)|*.eps||</translation>
    </message>
</context>
<context>
    <name>PaperPage</name>
    <message>
        <source>Paper Size</source>
        <translation>Tamaño del papel</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen del papel</translation>
    </message>
    <message>
        <source>Output Bin</source>
        <translation>Bandeja de salida</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>Tipo de soporte</translation>
    </message>
    <message>
        <source>Policy</source>
        <translation>Norma de tamaño</translation>
    </message>
    <message>
        <source>Special Pages</source>
        <translation>Páginas especiales</translation>
    </message>
    <message>
        <source>Header Page</source>
        <translation>Portada</translation>
    </message>
    <message>
        <source>&amp;Header Page</source>
        <translation>P&amp;ortada</translation>
    </message>
    <message>
        <source>Header Page source</source>
        <translation>Origen de la portada</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>F&amp;irst Page</source>
        <translation>P&amp;rimera página</translation>
    </message>
    <message>
        <source>First Page source</source>
        <translation>Origen de la primera página</translation>
    </message>
    <message>
        <source>Trailer Pages</source>
        <translation>Páginas finales</translation>
    </message>
    <message>
        <source>&amp;Trailer Pages</source>
        <translation>Páginas &amp;finales</translation>
    </message>
    <message>
        <source>Trailer Pages source</source>
        <translation>Origen de las páginas finales</translation>
    </message>
    <message>
        <source>Custom Postscript Header</source>
        <translation>Encabezado PostScript personalizado</translation>
    </message>
    <message>
        <source>Send Internal Header to Printer</source>
        <translation>Enviar el encabezado interno a la impresora</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;Printer</source>
        <translation>Enviar el encabezado interno a la &amp;impresora</translation>
    </message>
    <message>
        <source>Send Internal Header to File</source>
        <translation>Enviar el encabezado interno a un archivo</translation>
    </message>
    <message>
        <source>Send Internal Header to &amp;File</source>
        <translation>Enviar el encabezado interno a un arc&amp;hivo</translation>
    </message>
    <message>
        <source>Send to file name</source>
        <translation>Nombre del archivo de destino</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Examinar</translation>
    </message>
    <message>
        <source>Browse for the send to file name</source>
        <translation>Elegir el archivo de destino</translation>
    </message>
    <message>
        <source>Send &amp;Now</source>
        <translation>Enviar &amp;ahora</translation>
    </message>
    <message>
        <source>Send the internal header now</source>
        <translation>Enviar ahora el encabezado interno</translation>
    </message>
    <message>
        <source>Use External Header File</source>
        <translation>Usar un archivo de encabezado externo</translation>
    </message>
    <message>
        <source>Use &amp;External Header File</source>
        <translation>Usar un archivo de encabezado e&amp;xterno</translation>
    </message>
    <message>
        <source>External header file name</source>
        <translation>Nombre del archivo de encabezado externo</translation>
    </message>
    <message>
        <source>Bro&amp;wse</source>
        <translation>Exa&amp;minar</translation>
    </message>
    <message>
        <source>Browse for the external header file</source>
        <translation>Elegir el archivo de encabezado externo</translation>
    </message>
    <message>
        <source>PostScript Files (*.ps)|*.ps|All files (*.*)|*.*||</source>
        <translation>Archivos PostScript (*.ps)|*.ps|Todos los archivos (*.*)|*.*||</translation>
    </message>
    <message>
        <source>The external header file name is empty, please enter it...</source>
        <translation>El nombre del archivo de encabezado externo está vacío; escríbalo…</translation>
    </message>
    <message>
        <source>Null External Header File Name</source>
        <translation>Nombre del archivo de encabezado externo vacío</translation>
    </message>
    <message>
        <source>The send to file name is empty, please enter it...</source>
        <translation>El nombre del archivo de destino está vacío; escríbalo…</translation>
    </message>
    <message>
        <source>Null Send To File Name</source>
        <translation>Nombre del archivo de destino vacío</translation>
    </message>
    <message>
        <source>%1 is too long for the external header file name: it holds 64 bytes at most, and a character outside plain ASCII takes two to four of them.</source>
        <translation>%1 es demasiado largo para el nombre del archivo de encabezado externo: admite 64 bytes como máximo, y un carácter fuera del ASCII básico ocupa de dos a cuatro.</translation>
    </message>
    <message>
        <source>%1 is too long for the send to file name: it holds 260 characters at most.</source>
        <translation>%1 es demasiado largo para el nombre del archivo de destino: admite 260 caracteres como máximo.</translation>
    </message>
</context>
<context>
    <name>QueueChooser</name>
    <message>
        <source>ORVANTE Printer Settings</source>
        <translation>Configuración de impresión ORVANTE</translation>
    </message>
    <message>
        <source>&amp;Print queues:</source>
        <translation>&amp;Colas de impresión:</translation>
    </message>
    <message>
        <source>Print queues</source>
        <translation>Colas de impresión</translation>
    </message>
    <message>
        <source>The print queue whose settings to edit</source>
        <translation>La cola de impresión cuya configuración se edita</translation>
    </message>
</context>
<context>
    <name>QueueEdit</name>
    <message>
        <source>The print service could not be reached, so your print options were not changed. The settings are kept and will be offered again the next time you edit this queue.</source>
        <translation>No se pudo contactar con el servicio de impresión, por lo que sus opciones de impresión no se han modificado. La configuración se conserva y se le volverá a ofrecer la próxima vez que edite esta cola.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>N-up by the printer: %1 rows by %2 columns</source>
        <translation>Varias páginas por hoja en la impresora: %1 filas por %2 columnas</translation>
    </message>
    <message>
        <source>The print queue &quot;%1&quot; cannot print:</source>
        <translation>La cola de impresión «%1» no puede imprimir:</translation>
    </message>
    <message>
        <source>Go back to the sheet to choose again, or save the other settings without these.</source>
        <translation>Vuelva a la configuración para elegir de nuevo, o guarde los demás ajustes sin estos.</translation>
    </message>
    <message>
        <source>&amp;Back to the Sheet</source>
        <translation>&amp;Volver a la configuración</translation>
    </message>
    <message>
        <source>&amp;Save the Rest</source>
        <translation>&amp;Guardar el resto</translation>
    </message>
</context>
<context>
    <name>RangeCheck</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Escriba un número entero entre %1 y %2.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Escriba un número entero.</translation>
    </message>
    <message>
        <source>%1 can only use Western European (Latin-1) characters.</source>
        <translation>%1 solo puede contener caracteres de Europa occidental (Latin-1).</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Accounting Data</source>
        <translation>Datos de contabilidad</translation>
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
        <translation>Número de cargo</translation>
    </message>
    <message>
        <source>Available Options</source>
        <translation>Opciones disponibles</translation>
    </message>
    <message>
        <source>Installed Options</source>
        <translation>Opciones instaladas</translation>
    </message>
    <message>
        <source>Add the selected option to the installed options</source>
        <translation>Añadir la opción elegida a las instaladas</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>Remove the selected option from the installed options</source>
        <translation>Quitar la opción elegida de las instaladas</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Configure the selected option</source>
        <translation>Configurar la opción elegida</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>Printer Communications </source>
        <translation>Comunicación con la impresora </translation>
    </message>
    <message>
        <source>SNMP Community</source>
        <translation>Comunidad SNMP</translation>
    </message>
    <message>
        <source>IP Name/Address</source>
        <translation>Nombre/dirección IP</translation>
    </message>
    <message>
        <source>Bi-directional printer communication status</source>
        <translation>Estado de la comunicación bidireccional con la impresora</translation>
    </message>
    <message>
        <source>Set the installed options from the printer</source>
        <translation>Tomar las opciones instaladas de la impresora</translation>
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
        <translation>Este campo</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>No program to show the help was found (xdg-open, from the package xdg-utils). The help document is %1: open it in a web browser.</source>
        <translation>No se encontró ningún programa para mostrar la ayuda (xdg-open, del paquete xdg-utils). El documento de ayuda es %1: ábralo en un navegador web.</translation>
    </message>
    <message>
        <source>The help document %1 could not be found.</source>
        <translation>No se encontró el documento de ayuda %1.</translation>
    </message>
</context>
<context>
    <name>WatermarkDlg</name>
    <message>
        <source>Edit Watermark</source>
        <translation>Editar marca de agua</translation>
    </message>
    <message>
        <source>Profile name</source>
        <translation>Nombre del perfil</translation>
    </message>
    <message>
        <source>The name the watermark is saved under</source>
        <translation>El nombre con que se guarda la marca de agua</translation>
    </message>
    <message>
        <source>Profile names</source>
        <translation>Nombres de perfil</translation>
    </message>
    <message>
        <source>The ready-made and saved watermarks</source>
        <translation>Las marcas de agua predefinidas y guardadas</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nueva</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Watermark Text</source>
        <translation>Texto de la marca de agua</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>The words printed across the page</source>
        <translation>Las palabras impresas a lo ancho de la página</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Font size in points, 4 to 350</source>
        <translation>Tamaño de fuente en puntos, de 4 a 350</translation>
    </message>
    <message>
        <source>Size arrows</source>
        <translation>Flechas del tamaño</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Text Properties</source>
        <translation>Propiedades del texto</translation>
    </message>
    <message>
        <source>&amp;Grayscale</source>
        <translation>&amp;Escala de grises</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Gray darkness</source>
        <translation>Intensidad del gris</translation>
    </message>
    <message>
        <source>How dark the gray is, 0 (white) to 100 (black)</source>
        <translation>Intensidad del gris, de 0 (blanco) a 100 (negro)</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Gray darkness slider</source>
        <translation>Control deslizante del gris</translation>
    </message>
    <message>
        <source>From white at the left to black at the right</source>
        <translation>De blanco a la izquierda a negro a la derecha</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Color list</source>
        <translation>Lista de colores</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Cen&amp;ter</source>
        <translation>Cen&amp;trada</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrada</translation>
    </message>
    <message>
        <source>Position &amp;relative to center</source>
        <translation>Posición &amp;relativa al centro</translation>
    </message>
    <message>
        <source>Position relative to center</source>
        <translation>Posición relativa al centro</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Points right of the centre, negative for left</source>
        <translation>Puntos a la derecha del centro, negativo para la izquierda</translation>
    </message>
    <message>
        <source>x arrows</source>
        <translation>Flechas de x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Points above the centre, negative for below</source>
        <translation>Puntos por encima del centro, negativo para debajo</translation>
    </message>
    <message>
        <source>y arrows</source>
        <translation>Flechas de y</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 to 360</source>
        <translation>Grados en sentido antihorario, de 0 a 360</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Angle slider</source>
        <translation>Control deslizante del ángulo</translation>
    </message>
    <message>
        <source>Degrees counter-clockwise, 0 at the left to 360 at the right</source>
        <translation>Grados en sentido antihorario, 0 a la izquierda y 360 a la derecha</translation>
    </message>
    <message>
        <source>360</source>
        <translation>360</translation>
    </message>
    <message>
        <source>Print watermark</source>
        <translation>Impresión de la marca de agua</translation>
    </message>
    <message>
        <source>In &amp;background</source>
        <translation>En &amp;segundo plano</translation>
    </message>
    <message>
        <source>In background</source>
        <translation>En segundo plano</translation>
    </message>
    <message>
        <source>As &amp;outline only</source>
        <translation>Solo c&amp;ontorno</translation>
    </message>
    <message>
        <source>As outline only</source>
        <translation>Solo contorno</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminados</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>WatermarkEditor</name>
    <message>
        <source>Please enter a name for the watermark.</source>
        <translation>Escriba un nombre para la marca de agua.</translation>
    </message>
    <message>
        <source>&quot;None&quot; means no watermark. Please enter another name.</source>
        <translation>«None» significa «sin marca de agua». Escriba otro nombre.</translation>
    </message>
    <message>
        <source>A watermark name can have at most %1 characters.</source>
        <translation>Un nombre de marca de agua admite %1 caracteres como máximo.</translation>
    </message>
    <message>
        <source>The watermark &quot;%1&quot; could not be saved.</source>
        <translation>No se pudo guardar la marca de agua «%1».</translation>
    </message>
    <message>
        <source>A watermark name</source>
        <translation>Un nombre de marca de agua</translation>
    </message>
</context>
<context>
    <name>orvante::CColorPg</name>
    <message>
        <source>Name list</source>
        <translation>Lista de nombres</translation>
    </message>
    <message>
        <source>A color profile name</source>
        <translation>Un nombre de perfil de color</translation>
    </message>
</context>
<context>
    <name>orvante::CConsumePg</name>
    <message>
        <source>Some remaining</source>
        <translation>Queda algo</translation>
    </message>
    <message>
        <source>No limit</source>
        <translation>Sin límite</translation>
    </message>
    <message>
        <source>Level unknown</source>
        <translation>Nivel desconocido</translation>
    </message>
    <message>
        <source>Capacity unknown</source>
        <translation>Capacidad desconocida</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverPage</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Undo the changes on this page</source>
        <translation>Deshacer los cambios de esta página</translation>
    </message>
</context>
<context>
    <name>orvante::CDriverSheet</name>
    <message>
        <source>ORVANTE Printer Driver</source>
        <translation>Controlador de impresora ORVANTE</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Trabajo</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Imaging</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Multiple Images</source>
        <translation>Varias páginas</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Consumables</source>
        <translation>Consumibles</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Páginas de configuración</translation>
    </message>
</context>
<context>
    <name>orvante::CLogo</name>
    <message>
        <source>ORVANTE logo</source>
        <translation>Logotipo de ORVANTE</translation>
    </message>
    <message>
        <source>PostScript Printer Driver</source>
        <translation>Controlador de impresora PostScript</translation>
    </message>
</context>
<context>
    <name>orvante::COutputPg</name>
    <message>
        <source>An overlay&apos;s disk</source>
        <translation>El disco de una superposición</translation>
    </message>
    <message>
        <source>An overlay&apos;s file name</source>
        <translation>El nombre de archivo de una superposición</translation>
    </message>
</context>
<context>
    <name>orvante::CPreviewPane</name>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>A picture of the printed sheet</source>
        <translation>Una imagen de la hoja impresa</translation>
    </message>
</context>
<context>
    <name>orvante::CSettings</name>
    <message>
        <source>Checking bi-directional printer communication availability.</source>
        <translation>Comprobando la comunicación bidireccional con la impresora.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is established.</source>
        <translation>La comunicación bidireccional con la impresora está establecida.</translation>
    </message>
    <message>
        <source>Bi-directional printer communication is not available.</source>
        <translation>La comunicación bidireccional con la impresora no está disponible.</translation>
    </message>
    <message>
        <source>Fixed Disk Drive</source>
        <translation>Disco duro</translation>
    </message>
    <message>
        <source>Optional Input Bin</source>
        <translation>Bandeja de entrada opcional</translation>
    </message>
</context>
<context>
    <name>orvante::CUpDown</name>
    <message>
        <source>Increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Disminuir</translation>
    </message>
    <message>
        <source> up</source>
        <translation> aumentar</translation>
    </message>
    <message>
        <source> down</source>
        <translation> disminuir</translation>
    </message>
</context>
<context>
    <name>orvante::CWatermarkDlg</name>
    <message>
        <source>The watermark text</source>
        <translation>El texto de la marca de agua</translation>
    </message>
</context>
</TS>
