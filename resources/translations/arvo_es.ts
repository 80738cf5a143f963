<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>ARVO_Brisav4::CMessageBox</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copiar dirección</translation>
    </message>
</context>
<context>
    <name>AbstractAppUpdateService</name>
    <message>
        <source>No update server is set up.</source>
        <translation>No hay ningún servidor de actualizaciones configurado.</translation>
    </message>
    <message>
        <source>The update server&apos;s answer could not be read.</source>
        <translation>No se pudo leer la respuesta del servidor de actualizaciones.</translation>
    </message>
</context>
<context>
    <name>ActionRequiredMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>No volver a mostrar</translation>
    </message>
</context>
<context>
    <name>AddingFilesErrorMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>¡Lo sentimos!</translation>
    </message>
    <message>
        <source>%1 of %2 image(s) could not be imported.</source>
        <translation>No se pudieron importar %1 de %2 imágenes.</translation>
    </message>
    <message>
        <source>These images are either not supported or already processed in %1, or the files might be corrupted</source>
        <translation>Estas imágenes no son compatibles, ya se procesaron en %1 o pueden estar dañadas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>You have no permission to read these files.</source>
        <translation>No tiene permiso para leer estos archivos.</translation>
    </message>
    <message>
        <source>You have no permission to read %1.</source>
        <translation>No tiene permiso para leer %1.</translation>
    </message>
    <message>
        <source>The names of these files are not UTF-8: rename them to import them.</source>
        <translation>Los nombres de estos archivos no están en UTF-8: cámbielos para importarlos.</translation>
    </message>
    <message>
        <source>The names of %1 are not UTF-8: rename them to import them.</source>
        <translation>Los nombres de %1 no están en UTF-8: cámbielos para importarlos.</translation>
    </message>
</context>
<context>
    <name>BottomToolBar</name>
    <message>
        <source>Process with Preview</source>
        <translation>Procesar con vista previa</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Procesar</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>Optimizando</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimizadas</translation>
    </message>
    <message>
        <source>Hide Queue</source>
        <translation>Ocultar cola</translation>
    </message>
    <message>
        <source>Show Queue</source>
        <translation>Mostrar cola</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Compilación</translation>
    </message>
    <message>
        <source>64 bits</source>
        <translation>64 bits</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>An external drive or SD card with photos was detected.
Do you want to open it in %1?</source>
        <translation>Se ha detectado una unidad externa o tarjeta SD con fotos.
¿Desea abrirla en %1?</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Salir de %1</translation>
    </message>
</context>
<context>
    <name>CArvoImageWrapper</name>
    <message>
        <source>This image cannot be processed since it was taken with a camera that is not supported by this version of %1.</source>
        <translation>Esta imagen no se puede procesar porque se tomó con una cámara no compatible con esta versión de %1.</translation>
    </message>
</context>
<context>
    <name>CAuxiliaryProgressProcessingDialog</name>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Procesadas</translation>
    </message>
</context>
<context>
    <name>CBaseAuxiliaryApplication</name>
    <message>
        <source>%1 is currently busy processing images. You may import a new images after the current process is finished.</source>
        <translation>%1 está procesando imágenes. Podrá importar otras cuando termine el procesado en curso.</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>¡Lo sentimos!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CCafDialog</name>
    <message>
        <source>None of the above (correction won&apos;t be applied)</source>
        <translation>Ninguno de los anteriores (sin corrección)</translation>
    </message>
    <message>
        <source>Please wait a moment, the modules are downloading...</source>
        <translation>Espere, se están descargando los módulos...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Sin conexión a Internet</translation>
    </message>
    <message>
        <source>The download failed because the file cannot be written on disk.</source>
        <translation>Error de descarga: no se puede escribir el archivo en el disco.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>CCafItem</name>
    <message>
        <source>Waiting...</source>
        <translation>En espera...</translation>
    </message>
    <message>
        <source>%1 / %2 </source>
        <translation>%1 / %2 </translation>
    </message>
</context>
<context>
    <name>CDeleteButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to delete</source>
        <translation>Seleccione los archivos que desea eliminar</translation>
    </message>
    <message>
        <source>Delete selected files</source>
        <translation>Eliminar los archivos seleccionados</translation>
    </message>
    <message>
        <source>Select files to delete</source>
        <translation>Seleccione archivos para eliminar</translation>
    </message>
</context>
<context>
    <name>CEDevice</name>
    <message>
        <source>Auto selection</source>
        <translation>Selección automática</translation>
    </message>
    <message>
        <source>Use CPU Only</source>
        <translation>Usar solo la CPU</translation>
    </message>
</context>
<context>
    <name>CFileDataContextMenu</name>
    <message>
        <source>Process file(s)</source>
        <translation>Procesar archivo(s)</translation>
    </message>
    <message>
        <source>Compare processing results</source>
        <translation>Comparar resultados</translation>
    </message>
    <message>
        <source>Export to application</source>
        <translation>Exportar a una aplicación</translation>
    </message>
    <message>
        <source>Export %1 photo(s) to application</source>
        <translation>Exportar %1 foto(s) a una aplicación</translation>
    </message>
    <message>
        <source>Display in Explorer</source>
        <translation>Mostrar en el explorador</translation>
    </message>
    <message>
        <source>Display %1 in Explorer</source>
        <translation>Mostrar %1 en el explorador</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Quitar foto</translation>
    </message>
    <message>
        <source>Remove %1 photo(s)</source>
        <translation>Quitar %1 foto(s)</translation>
    </message>
    <message>
        <source>Rename Original RAW file(s)</source>
        <translation>Renombrar los RAW originales</translation>
    </message>
</context>
<context>
    <name>CFileDataModelDelegate</name>
    <message>
        <source>Processed</source>
        <translation>Procesada</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Ampliar</translation>
    </message>
</context>
<context>
    <name>CFilePreviewWidget</name>
    <message>
        <source>Preview is unavailable for current image...</source>
        <translation>No hay vista previa para esta imagen...</translation>
    </message>
</context>
<context>
    <name>CFilmStripWidget</name>
    <message>
        <source>Copy all settings</source>
        <translation>Copiar todos los ajustes</translation>
    </message>
    <message>
        <source>Paste all settings</source>
        <translation>Pegar todos los ajustes</translation>
    </message>
</context>
<context>
    <name>CImageSaveErrorPopup</name>
    <message>
        <source>%1 images couldn&apos;t be saved as </source>
        <translation>No se pudieron guardar %1 imágenes: </translation>
    </message>
    <message>
        <source>1 image couldn&apos;t be processed as </source>
        <translation>No se pudo procesar 1 imagen: </translation>
    </message>
</context>
<context>
    <name>CImportButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to process</source>
        <translation>Seleccione los archivos que desea procesar</translation>
    </message>
    <message>
        <source>Select files to process</source>
        <translation>Seleccione archivos para procesar</translation>
    </message>
</context>
<context>
    <name>CImportConfigExport</name>
    <message>
        <source>Export</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <source>Export with original RAW file(s)</source>
        <translation>Exportar con los RAW originales</translation>
    </message>
</context>
<context>
    <name>CImportConfigFileRenaming</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>File Renaming</source>
        <translation>Cambio de nombre</translation>
    </message>
    <message>
        <source>File renaming</source>
        <translation>Renombrar archivos</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>File Name Preview:</source>
        <translation>Vista previa del nombre:</translation>
    </message>
</context>
<context>
    <name>CImportConfigOpticalCorrections</name>
    <message>
        <source>Optical Corrections</source>
        <translation>Correcciones ópticas</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Hay un problema con los módulos ópticos:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;haga clic aquí para resolverlo.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lens Softness compensation</source>
        <translation>Nitidez del objetivo</translation>
    </message>
    <message>
        <source>Vignetting</source>
        <translation>Viñeteado</translation>
    </message>
    <message>
        <source>Chromatic aberration</source>
        <translation>Aberración cromática</translation>
    </message>
    <message>
        <source>Lens distortion</source>
        <translation>Distorsión</translation>
    </message>
</context>
<context>
    <name>CImportConfigOutputFormat</name>
    <message>
        <source>8-bit</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>8-bit compressed</source>
        <translation>8 bits comprimido</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>DNG</source>
        <translation>DNG</translation>
    </message>
    <message>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>Lumivo</source>
        <translation>Lumivo</translation>
    </message>
    <message>
        <source>Storage required: %1</source>
        <translation>Espacio necesario: %1</translation>
    </message>
</context>
<context>
    <name>CLRApplication</name>
    <message>
        <source>Done!</source>
        <translation>¡Listo!</translation>
    </message>
    <message>
        <source>Thank you for using %1 plug-in!</source>
        <translation>¡Gracias por usar el plugin de %1!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>An error occurred while launching %1 plug-in.</source>
        <translation>Se ha producido un error al iniciar el plugin de %1.</translation>
    </message>
</context>
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1034</translation>
    </message>
</context>
<context>
    <name>CLocalDriveController</name>
    <message>
        <source>Add photos</source>
        <translation>Añadir fotos</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Adding files</source>
        <translation>Añadiendo archivos</translation>
    </message>
</context>
<context>
    <name>CLocalDriveView</name>
    <message>
        <source>No image meets your filtering criteria</source>
        <translation>Ninguna imagen cumple los criterios del filtro</translation>
    </message>
    <message>
        <source>Add RAW files to Lightbox</source>
        <translation>Añadir archivos RAW</translation>
    </message>
    <message>
        <source>You can also drag &amp; drop
images directly here</source>
        <translation>También puede arrastrar
imágenes hasta aquí</translation>
    </message>
    <message>
        <source>New to %1?</source>
        <translation>¿Primera vez en %1?</translation>
    </message>
    <message>
        <source>Click here to download sample files</source>
        <translation>Descargue aquí archivos de ejemplo</translation>
    </message>
</context>
<context>
    <name>CNativeDialogs</name>
    <message>
        <source>Image Files</source>
        <translation>Archivos de imagen</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nombre de archivo</translation>
    </message>
</context>
<context>
    <name>CPreferencesDlg</name>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>NeoKLAR acceleration</source>
        <translation>Aceleración de NeoKLAR</translation>
    </message>
    <message>
        <source>Changing this setting requires %1 to be restarted.
Selecting partially supported GPUs (identified with *) might result in stuttering and/or errors. Unsupported GPUs are automatically disabled.</source>
        <translation>Para cambiar este ajuste hay que reiniciar %1.
Las GPU parcialmente compatibles (marcadas con *) pueden causar tirones o errores. Las GPU no compatibles se desactivan automáticamente.</translation>
    </message>
    <message>
        <source>Processing Technologies</source>
        <translation>Tecnologías de procesado</translation>
    </message>
    <message>
        <source>Show legacy processing methods (Norvane and Klar)</source>
        <translation>Mostrar los métodos anteriores (Norvane y Klar)</translation>
    </message>
    <message>
        <source>Arvo Brisa Widget</source>
        <translation>Widget de Arvo Brisa</translation>
    </message>
    <message>
        <source>Automatically show when an external drive/SD card is detected</source>
        <translation>Mostrar al detectar una unidad externa o tarjeta SD</translation>
    </message>
    <message>
        <source>Processing Preview</source>
        <translation>Vista previa del procesado</translation>
    </message>
    <message>
        <source>Enable automatic preview calculation</source>
        <translation>Calcular la vista previa automáticamente</translation>
    </message>
    <message>
        <source>I agree to participate in the &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;product improvement program&lt;/span&gt;&lt;/a&gt;</source>
        <translation>Acepto participar en el &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;programa de mejora del producto&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Preferences could not be saved.</source>
        <translation>No se pudieron guardar las preferencias.</translation>
    </message>
</context>
<context>
    <name>CPresetApplication</name>
    <message>
        <source>Processing failed to launch.</source>
        <translation>No se pudo iniciar el procesado.</translation>
    </message>
</context>
<context>
    <name>CProcessingEstimationManager</name>
    <message>
        <source>%1s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1m%2s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1h%2m%3s</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserMessagesManager</name>
    <message>
        <source>Your pictures have been processed and exported to %1</source>
        <translation>Sus imágenes se han procesado y exportado a %1</translation>
    </message>
    <message>
        <source>What do you want to do next?</source>
        <translation>¿Qué desea hacer ahora?</translation>
    </message>
    <message>
        <source>Processing done!</source>
        <translation>¡Procesado terminado!</translation>
    </message>
    <message>
        <source>Export to ...</source>
        <translation>Exportar a...</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Ver resultados</translation>
    </message>
    <message>
        <source>Go to Explorer</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>To browse more comfortably your optimised pictures, you can &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;hide the unprocessed pictures&lt;/span&gt; using the filters available in the command bar.</source>
        <translation>Para ver con más comodidad sus imágenes optimizadas, puede &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;ocultar las imágenes sin procesar&lt;/span&gt; con los filtros de la barra de comandos.</translation>
    </message>
    <message>
        <source>Photos written before the processing was cancelled: %1 of %2.</source>
        <translation>Fotos escritas antes de cancelar el procesamiento: %1 de %2.</translation>
    </message>
    <message>
        <source>Photos of which not every format was written before the cancel: %1.</source>
        <translation>Fotos de las que no se escribieron todos los formatos antes de cancelar: %1.</translation>
    </message>
    <message>
        <source>Photos written: %1 of %2.</source>
        <translation>Fotos escritas: %1 de %2.</translation>
    </message>
    <message>
        <source>Photos that could not be written: %1. The error link at the bottom of the window tells what went wrong.</source>
        <translation>Fotos que no se pudieron escribir: %1. El enlace de error en la parte inferior de la ventana indica qué salió mal.</translation>
    </message>
    <message>
        <source>Those written have been exported to %1.</source>
        <translation>Las escritas se han exportado a %1.</translation>
    </message>
    <message>
        <source>Processing cancelled</source>
        <translation>Procesamiento cancelado</translation>
    </message>
    <message>
        <source>Processing done with errors</source>
        <translation>Procesamiento terminado con errores</translation>
    </message>
    <message>
        <source>%1 could not be started, so no photo was handed over to it.</source>
        <translation>No se ha podido iniciar %1, así que no se le ha entregado ninguna foto.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they have been deleted, moved or replaced, or have left the lightbox.</source>
        <translation>No se pueden mostrar los resultados de este procesamiento: se han eliminado, movido o sustituido, o han salido de la mesa de luz.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they are no longer where they were written.</source>
        <translation>No se pueden mostrar los resultados de este procesamiento: ya no están donde se escribieron.</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindow</name>
    <message>
        <source>Copyright © %1 %2</source>
        <translation>Copyright © %1 %2</translation>
    </message>
    <message>
        <source>Cannot Write</source>
        <translation>No se puede escribir</translation>
    </message>
    <message>
        <source>Cannot write to current location.</source>
        <translation>No se puede escribir en la ubicación actual.</translation>
    </message>
    <message>
        <source>Unprocessed</source>
        <translation>Sin procesar</translation>
    </message>
    <message>
        <source>Awaiting processing</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Procesadas</translation>
    </message>
    <message>
        <source>You&apos;re importing a picture that &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;will not be visible&lt;/span&gt; due to the filter applied to the gallery.&lt;br&gt;You can edit this filters in the command bar</source>
        <translation>Está importando una imagen que &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;no será visible&lt;/span&gt; debido al filtro aplicado a la galería.&lt;br&gt;Puede cambiar los filtros en la barra de comandos</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Are you sure you want to proceed? This action cannot be undone.</source>
        <translation>¿Seguro que desea continuar? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Install plug-in for Adobe Lightroom Classic</source>
        <translation>Instalar el plugin para Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>Show Adobe Lightroom Classic dialog</source>
        <translation>Mostrar el diálogo de Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>Add photos to Lightbox</source>
        <translation>Añadir fotos a la mesa de luz</translation>
    </message>
    <message>
        <source>Add all photos from folder</source>
        <translation>Añadir todas las fotos de una carpeta</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Módulos ópticos Arvo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>%1 Online User Guide</source>
        <translation>Guía en línea de %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Supported Cameras &amp;&amp; Lenses</source>
        <translation>Cámaras y objetivos compatibles</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>Clear Lightbox</source>
        <translation>Vaciar la mesa de luz</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>You are currently processing images. Do you really want to quit and stop the current processing?</source>
        <translation>Se están procesando imágenes. ¿Seguro que desea salir y detener el procesado?</translation>
    </message>
    <message>
        <source>Select photo(s) in your Lightbox to create a Batch to process</source>
        <translation>Seleccione fotos en la mesa de luz para crear un lote</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>Selección: %1 de %2</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindowAbstract</name>
    <message>
        <source>Exit full screen mode</source>
        <translation>Salir del modo de pantalla completa</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
</context>
<context>
    <name>CRemainingTimer</name>
    <message>
        <source>About 1 second remaining</source>
        <translation>Queda aprox. 1 segundo</translation>
    </message>
    <message>
        <source>About %1 seconds remaining</source>
        <translation>Quedan unos %1 segundos</translation>
    </message>
    <message>
        <source>About 1 minute remaining</source>
        <translation>Queda aprox. 1 minuto</translation>
    </message>
    <message>
        <source>About %1 minutes remaining</source>
        <translation>Quedan unos %1 minutos</translation>
    </message>
    <message>
        <source>About 1 hour remaining</source>
        <translation>Queda aprox. 1 hora</translation>
    </message>
    <message>
        <source>Less than %1 hours remaining</source>
        <translation>Quedan menos de %1 horas</translation>
    </message>
    <message>
        <source>About %1 hours remaining</source>
        <translation>Quedan unas %1 horas</translation>
    </message>
</context>
<context>
    <name>CRemovePhotosDialog</name>
    <message>
        <source>Remove %1 photo</source>
        <translation>Quitar %1 foto</translation>
    </message>
    <message>
        <source>Remove %1 photos</source>
        <translation>Quitar %1 fotos</translation>
    </message>
</context>
<context>
    <name>CSelectButtonPopupAlerterAction</name>
    <message>
        <source>Unselect all thumbnails</source>
        <translation>Deseleccionar todas las miniaturas</translation>
    </message>
    <message>
        <source>Select all thumbnails (%1)</source>
        <translation>Seleccionar todas las miniaturas (%1)</translation>
    </message>
</context>
<context>
    <name>CViewInFinderButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to reveal in Explorer</source>
        <translation>Seleccione los archivos que desea ver en el explorador</translation>
    </message>
    <message>
        <source>Select files to reveal in Explorer</source>
        <translation>Seleccione archivos para verlos en el explorador</translation>
    </message>
    <message>
        <source>Display selected files in Explorer</source>
        <translation>Mostrar los archivos seleccionados en el explorador</translation>
    </message>
</context>
<context>
    <name>CafDialog</name>
    <message>
        <source>Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.
Note that sometimes multiple modules will be applicable to some of your images.
Please select, download and save the one that correspond to your gear.</source>
        <translation>Los módulos ópticos Arvo permiten aplicar correcciones ópticas específicas para su equipo.
A algunas imágenes les pueden corresponder varios módulos.
Seleccione, descargue y guarde el que corresponda a su equipo.</translation>
    </message>
    <message>
        <source>Arvo Optical Module selection</source>
        <translation>Selección de módulos ópticos Arvo</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Módulos ópticos Arvo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>No se pudo descargar el módulo</translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation>En uso</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Descargado</translation>
    </message>
    <message>
        <source>To be downloaded</source>
        <translation>Por descargar</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Sin conexión a Internet</translation>
    </message>
</context>
<context>
    <name>CafListWidget</name>
    <message>
        <source>Choose the equipment used to take %1 pictures like </source>
        <translation>Elija el equipo usado para %1 fotos como </translation>
    </message>
    <message>
        <source>Choose the equipment used to take </source>
        <translation>Elija el equipo usado para </translation>
    </message>
</context>
<context>
    <name>CircularProgressWidget</name>
    <message>
        <source>In pause</source>
        <translation>En pausa</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>At the root level</source>
        <translation>En el nivel superior</translation>
    </message>
    <message>
        <source>Current collection</source>
        <translation>Colección actual</translation>
    </message>
    <message>
        <source>Lightroom Collection Import</source>
        <translation>Importar a colección de Lightroom</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Por defecto</translation>
    </message>
    <message>
        <source>Put inside a Collection</source>
        <translation>Incluir en una colección</translation>
    </message>
    <message>
        <source>New Collection name</source>
        <translation>Nombre de la nueva colección</translation>
    </message>
    <message>
        <source>Please enter a collection name</source>
        <translation>Escriba un nombre de colección</translation>
    </message>
</context>
<context>
    <name>DaemonMessageBox</name>
    <message>
        <source>Remember my choice</source>
        <translation>Recordar mi elección</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>DaemonWidget</name>
    <message>
        <source>No ongoing process.</source>
        <translation>Ningún proceso en curso.</translation>
    </message>
    <message>
        <source>Processing failed.</source>
        <translation>Error de procesado.</translation>
    </message>
    <message>
        <source>More details in the application.</source>
        <translation>Más detalles en la aplicación.</translation>
    </message>
    <message>
        <source>%1 images processed</source>
        <translation>Imágenes procesadas: %1</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>Terminado el %1</translation>
    </message>
    <message>
        <source>%1 images pending to process…</source>
        <translation>Imágenes pendientes: %1…</translation>
    </message>
    <message>
        <source>%1 images to process…</source>
        <translation>Imágenes por procesar: %1…</translation>
    </message>
    <message>
        <source>%1 images done</source>
        <translation>Terminadas: %1</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>Errores: %1</translation>
    </message>
    <message>
        <source>Cancelled on %1</source>
        <translation>Cancelado el %1</translation>
    </message>
</context>
<context>
    <name>DestinationWidget</name>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Original image(s) folder</source>
        <translation>Carpeta de los originales</translation>
    </message>
    <message>
        <source>in Subfolder</source>
        <translation>en subcarpeta</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>Otra carpeta</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
</context>
<context>
    <name>DoneWidget</name>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>EditRenamingPresetWindow</name>
    <message>
        <source>Filename preview</source>
        <translation>Vista previa del nombre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Advanced batch rename</source>
        <translation>Cambio de nombre por lotes avanzado</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Composition</source>
        <translation>Composición</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Manage preset</source>
        <translation>Gestionar preajuste</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Date and counter</source>
        <translation>Fecha y contador</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadatos</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Actual:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>Nuevo:</translation>
    </message>
    <message>
        <source>Save current settings as new preset</source>
        <translation>Guardar los ajustes como nuevo preajuste</translation>
    </message>
    <message>
        <source>Restore default preset settings</source>
        <translation>Restaurar los preajustes predeterminados</translation>
    </message>
    <message>
        <source>Update current</source>
        <translation>Actualizar el actual</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Eliminar preajuste</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>What went wrong?</source>
        <translation>¿Qué ha fallado?</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>¿Por qué tarda tanto el procesado?</translation>
    </message>
    <message>
        <source>You chose the &quot;KLAR&quot; option to process some of your photos.</source>
        <translation>Ha elegido la opción «KLAR» para procesar algunas de sus fotos.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive KLAR noise reduction, which performs an in-depth analysis of your photos to give you the very best image quality, especially in low light situations.</source>
        <translation>Esta opción usa la reducción de ruido KLAR, exclusiva de Arvo, que analiza a fondo sus fotos para ofrecer la mejor calidad de imagen, sobre todo con poca luz.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>¿Por qué tarda tanto el procesado?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR&quot; option to process some of your photos.</source>
        <translation>Ha elegido la opción «NeoKLAR» para procesar algunas de sus fotos.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive NeoKLAR demosaicing and denoising, which uses brand-new deep learning technology.</source>
        <translation>Esta opción usa la interpolación cromática y la reducción de ruido NeoKLAR, exclusivas de Arvo y basadas en una nueva tecnología de aprendizaje profundo.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>¿Por qué tarda tanto el procesado?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM&quot; option to process some of your photos.</source>
        <translation>Ha elegido la opción «NeoKLAR QM» para procesar algunas de sus fotos.</translation>
    </message>
    <message>
        <source>NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. Its effect can be previewed only in the magnifier, and it increases the processing time significantly, depending on your configuration.</source>
        <translation>NeoKLAR QM: versión más potente de NeoKLAR que ofrece más detalle. Su efecto solo se puede previsualizar en la lupa y, según su equipo, alarga notablemente el procesado.</translation>
    </message>
    <message>
        <source>More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in the magnifier and significantly increases the processing time, depending on your configuration.</source>
        <translation>es una versión más potente de NeoKLAR que ofrece más detalle. Su efecto solo se puede previsualizar en la lupa y, según su equipo, alarga notablemente el procesado.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM2s</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>¿Por qué tarda tanto el procesado?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM2s&quot; option to process some of your photos.</source>
        <translation>Ha elegido la opción «NeoKLAR QM2s» para procesar algunas de sus fotos.</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster results with finer details, while keeping the high-quality noise reduction that your photos deserve. It makes full use of your graphics card to accelerate the enhancement of your images, from the first to the last.</source>
        <translation>NeoKLAR QM2s supera a NeoKLAR gracias a la IA avanzada y al aprendizaje profundo en la interpolación cromática, el tratamiento del ruido y el análisis. Ofrece resultados más rápidos y detalles más finos, con la reducción de ruido de alta calidad que merecen sus fotos. Aprovecha al máximo su tarjeta gráfica para acelerar la mejora de sus imágenes, de la primera a la última.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNorv</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>¿Por qué tarda tanto el procesado?</translation>
    </message>
    <message>
        <source>You chose the &quot;Norv&quot; option to process some of your photos.</source>
        <translation>Ha elegido la opción «Norv» para procesar algunas de sus fotos.</translation>
    </message>
    <message>
        <source>This option is fast and still gives top image quality.</source>
        <translation>Esta opción es rápida y aun así ofrece una gran calidad de imagen.</translation>
    </message>
</context>
<context>
    <name>ExportToApplication</name>
    <message>
        <source>Open %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Application files</source>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Select software</source>
        <translation>Elegir aplicación</translation>
    </message>
</context>
<context>
    <name>ExportToApplicationDlg</name>
    <message>
        <source>Export to application</source>
        <translation>Exportar a una aplicación</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Export &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photos&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Exportar &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; foto(s)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export original RAW file(s) too</source>
        <translation>Exportar también los RAW originales</translation>
    </message>
    <message>
        <source>Some of the RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Algunos de los archivos RAW seleccionados no se han procesado. Se exportarán como originales.</translation>
    </message>
    <message>
        <source>The RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Los archivos RAW seleccionados no se han procesado. Se exportarán como originales.</translation>
    </message>
    <message>
        <source>Export to...</source>
        <translation>Exportar a...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>FilePreviewContainer</name>
    <message>
        <source>Selected</source>
        <translation>Seleccionada</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>No seleccionada</translation>
    </message>
    <message>
        <source>Scroll on photo to Zoom-In or Zoom-Out</source>
        <translation>Use la rueda sobre la foto para acercar o alejar</translation>
    </message>
    <message>
        <source>Split view is only available for processed images</source>
        <translation>La vista dividida solo está disponible para imágenes procesadas</translation>
    </message>
    <message>
        <source>Toggle view is only available for processed images</source>
        <translation>La vista alterna solo está disponible para imágenes procesadas</translation>
    </message>
    <message>
        <source>Before/after processing split view</source>
        <translation>Vista dividida antes/después</translation>
    </message>
    <message>
        <source>Exit split view to access toggle view</source>
        <translation>Salga de la vista dividida para usar la vista alterna</translation>
    </message>
    <message>
        <source>Before/after toggle view</source>
        <translation>Vista alterna antes/después</translation>
    </message>
    <message>
        <source>Original RAW</source>
        <translation>RAW original</translation>
    </message>
</context>
<context>
    <name>FileSizeTextItem</name>
    <message>
        <source>DNG</source>
        <translation>DNG</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>RAW</source>
        <translation>RAW</translation>
    </message>
</context>
<context>
    <name>FramelessMessageBox</name>
    <message>
        <source>Do not show again</source>
        <translation>No volver a mostrar</translation>
    </message>
</context>
<context>
    <name>FullViewWidget</name>
    <message>
        <source>Full view</source>
        <translation>Vista completa</translation>
    </message>
</context>
<context>
    <name>LightroomPluginInstaller</name>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;is successfully installed!</source>
        <translation>¡Plugin de %1 para Adobe Lightroom Classic&lt;br&gt;instalado correctamente!</translation>
    </message>
    <message>
        <source>You can now initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Ya puede iniciar el procesado de sus RAW&lt;br&gt;directamente desde Adobe Lightroom Classic.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;failed to install</source>
        <translation>No se pudo instalar el plugin de %1&lt;br&gt;para Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Please contact our &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;support team&lt;/a&gt; for further&lt;br&gt;assistance.&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Para obtener ayuda, contacte con nuestro&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;equipo de soporte&lt;/a&gt;.&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install %1 plug-in for Adobe Lightroom&lt;br&gt;Classic</source>
        <translation>Instalar el plugin de %1 para&lt;br&gt;Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>It will allow you to initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Le permitirá iniciar el procesado de sus RAW&lt;br&gt;directamente desde Adobe Lightroom Classic.</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>MetaDataWidget</name>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
</context>
<context>
    <name>NamingBehaviorDialog</name>
    <message>
        <source>&quot;%1&quot; already exists. Do you wish to overwrite the existing file or use unique name?</source>
        <translation>«%1» ya existe. ¿Desea sobrescribir el archivo o usar un nombre único?</translation>
    </message>
    <message>
        <source>%1 files with the same names already exist. Do you wish to overwrite the existing files or use unique names?</source>
        <translation>Ya existen %1 archivos con el mismo nombre. ¿Desea sobrescribirlos o usar nombres únicos?</translation>
    </message>
    <message>
        <source>Use unique name</source>
        <translation>Usar nombre único</translation>
    </message>
    <message>
        <source>Use unique names</source>
        <translation>Usar nombres únicos</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Sobrescribir</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsAutoCrop</name>
    <message>
        <source>Image cropped to original ratio</source>
        <translation>Recortar a proporción original</translation>
    </message>
    <message>
        <source>Maximum rectangle</source>
        <translation>Rectángulo máximo</translation>
    </message>
    <message>
        <source>Complete image area</source>
        <translation>Imagen completa</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Sin recorte</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsLensSoftness</name>
    <message>
        <source>Soft</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Muy fuerte</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateDialog</name>
    <message>
        <source>Skip this update</source>
        <translation>Omitir esta versión</translation>
    </message>
    <message>
        <source>The release notes of this update cannot be shown.</source>
        <translation>Las notas de esta versión no se pueden mostrar.</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateReply</name>
    <message>
        <source>Your version of %1
is up to date</source>
        <translation>Su versión de %1
está actualizada</translation>
    </message>
    <message>
        <source>All good!</source>
        <translation>¡Todo en orden!</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>¡Lo sentimos!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ProcessSettings</name>
    <message>
        <source>Process Settings</source>
        <translation>Ajustes de procesado</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Carpeta original</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Subcarpeta</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>Añadir a la cola</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Procesar ahora</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Corrections</source>
        <translation>Correcciones</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising:</source>
        <translation>Procesado RAW y reducción de ruido:</translation>
    </message>
    <message>
        <source>Optical Corrections:</source>
        <translation>Correcciones ópticas:</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Hay un problema con los módulos ópticos:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;haga clic aquí para resolverlo.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Advanced Settings:</source>
        <translation>Ajustes avanzados:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Formato de salida:</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>File Renaming:</source>
        <translation>Cambio de nombre:</translation>
    </message>
    <message>
        <source>Export to application:</source>
        <translation>Exportar a aplicación:</translation>
    </message>
    <message>
        <source>Lightroom Collection Import:</source>
        <translation>Importar a colección de Lightroom:</translation>
    </message>
</context>
<context>
    <name>ProcessingGroup</name>
    <message>
        <source>Luminance</source>
        <translation>Luminancia</translation>
    </message>
    <message>
        <source>Force details</source>
        <translation>Forzar detalles</translation>
    </message>
    <message>
        <source>Chrominance</source>
        <translation>Crominancia</translation>
    </message>
    <message>
        <source>Low freq.</source>
        <translation>Baja frec.</translation>
    </message>
    <message>
        <source>Dead pixels</source>
        <translation>Píxeles muertos</translation>
    </message>
    <message>
        <source>Maze</source>
        <translation>Laberinto</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising</source>
        <translation>Procesado RAW y reducción de ruido</translation>
    </message>
    <message>
        <source>Norvane</source>
        <translation>Norvane</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s / QM</source>
        <translation>NeoKLAR QM2s / QM</translation>
    </message>
    <message>
        <source>X-trans RAW files are currently not supported by NeoKLAR QM2s, NeoKLAR QM will be applied instead</source>
        <translation>NeoKLAR QM2s aún no admite archivos RAW X-Trans; se aplicará NeoKLAR QM en su lugar</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>Estimated processing time:</source>
        <translation>Tiempo estimado:</translation>
    </message>
    <message>
        <source>An estimation time will be available here after analysing the results of this first processing</source>
        <translation>Tras este primer procesado aparecerá aquí el tiempo estimado</translation>
    </message>
    <message>
        <source>The processing time is going to exceed 120 minutes. To reduce processing time please change the method or select less picture</source>
        <translation>El procesado durará más de 120 minutos. Para acortarlo, cambie de método o seleccione menos imágenes</translation>
    </message>
</context>
<context>
    <name>ProcessingPreview</name>
    <message>
        <source>Auto update preview</source>
        <translation>Vista previa automática</translation>
    </message>
    <message>
        <source>Enable Auto Preview mode to automatically update your preview as you adjust parameters.
Activate this option now or later in the application preferences.</source>
        <translation>La vista previa automática se actualiza a medida que cambia los ajustes.
Actívela ahora o más tarde en las preferencias.</translation>
    </message>
    <message>
        <source>Lumivo Preview (only for JPEG)</source>
        <translation>Vista previa Lumivo (solo JPEG)</translation>
    </message>
    <message>
        <source>Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of your image, and adjust the settings according to your needs.
Note: Lumivo can only be applied to JPEG output</source>
        <translation>Active la vista previa Lumivo para ver cómo equilibra la exposición de la imagen y ajústela a su gusto.
Nota: Lumivo solo se aplica a la salida JPEG</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>Añadir a la cola</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Procesar ahora</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewBottomBar</name>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>Selección: %1 de %2</translation>
    </message>
    <message>
        <source>● Preview not updated</source>
        <translation>● Vista previa sin actualizar</translation>
    </message>
    <message>
        <source>● Preview updated</source>
        <translation>● Vista previa actualizada</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewWidget</name>
    <message>
        <source>Original RAW</source>
        <translation>RAW original</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueContextMenu</name>
    <message>
        <source>Process next</source>
        <translation>Procesar a continuación</translation>
    </message>
    <message>
        <source>Process Last (end of queue)</source>
        <translation>Procesar al final de la cola</translation>
    </message>
    <message>
        <source>Remove from Queue</source>
        <translation>Quitar de la cola</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Deseleccionar todo</translation>
    </message>
    <message>
        <source>Show in Explorer</source>
        <translation>Mostrar en el explorador</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemDelegate</name>
    <message>
        <source>image</source>
        <translation>imagen</translation>
    </message>
    <message>
        <source>images</source>
        <translation>imágenes</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (currently processing %4/%2)</source>
        <translation>Lote %1 - %2 %3 (procesando %4/%2)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (pending process)</source>
        <translation>Lote %1 - %2 %3 (en espera)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processed %2/%2)</source>
        <translation>Lote %1 - %2 %3 (procesado: %2/%2)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processing paused %4/%2)</source>
        <translation>Lote %1 - %2 %3 (en pausa: %4/%2)</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTip</name>
    <message>
        <source>Processing settings for Batch #%1</source>
        <translation>Ajustes de procesado del lote %1</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTipGenerator</name>
    <message>
        <source>RAW processing:</source>
        <translation>Procesado RAW:</translation>
    </message>
    <message>
        <source>Lens Softness compensation ON:</source>
        <translation>Nitidez del objetivo activada:</translation>
    </message>
    <message>
        <source>Lens Softness compensation OFF</source>
        <translation>Nitidez del objetivo desactivada</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections ON:</source>
        <translation>Correcciones ópticas Arvo activadas:</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections OFF</source>
        <translation>Correcciones ópticas Arvo desactivadas</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Recorte:</translation>
    </message>
    <message>
        <source>Output Format(s):</source>
        <translation>Formato(s) de salida:</translation>
    </message>
    <message>
        <source>Lumivo ON:</source>
        <translation>Lumivo activado:</translation>
    </message>
    <message>
        <source>Lumivo OFF</source>
        <translation>Lumivo desactivado</translation>
    </message>
    <message>
        <source>Destination Folder:</source>
        <translation>Carpeta de destino:</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Carpeta original</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Subcarpeta</translation>
    </message>
    <message>
        <source>File Renaming ON:</source>
        <translation>Cambio de nombre activado:</translation>
    </message>
    <message>
        <source>File Renaming OFF</source>
        <translation>Cambio de nombre desactivado</translation>
    </message>
    <message>
        <source>Export after processing:</source>
        <translation>Exportar tras procesar:</translation>
    </message>
    <message>
        <source>Export after processing OFF</source>
        <translation>Exportación tras procesar desactivada</translation>
    </message>
</context>
<context>
    <name>ProgressControls</name>
    <message>
        <source>Pause processing</source>
        <translation>Pausar el procesado</translation>
    </message>
    <message>
        <source>Continue processing</source>
        <translation>Reanudar el procesado</translation>
    </message>
    <message>
        <source>Cancel all Batches</source>
        <translation>Cancelar todos los lotes</translation>
    </message>
</context>
<context>
    <name>ProgressErrorCounter</name>
    <message>
        <source>Show %1 error</source>
        <translation>Ver %1 error</translation>
    </message>
    <message>
        <source>Show %1 errors</source>
        <translation>Ver %1 errores</translation>
    </message>
</context>
<context>
    <name>ProgressPainter</name>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessBase</name>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1: %2 de %3</translation>
    </message>
    <message>
        <source>Processing paused</source>
        <translation>Procesado en pausa</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>Abrir la carpeta de destino</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>Guardando en: </translation>
    </message>
    <message>
        <source>Multiple paths</source>
        <translation>Varias carpetas</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait until all files are processed</source>
        <translation>Espere a que se procesen todos los archivos</translation>
    </message>
    <message>
        <source>Wait until all files are processed</source>
        <translation>Espere a que se procesen todos los archivos</translation>
    </message>
    <message>
        <source>Don&apos;t export after processing</source>
        <translation>No exportar tras procesar</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Sorry, but this file type is not supported. Please, try again.</source>
        <translation>Este tipo de archivo no es compatible. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>the input image could not be found.</source>
        <translation>no se encontró la imagen original.</translation>
    </message>
    <message>
        <source>there&apos;s no more space on the destination drive.</source>
        <translation>no queda espacio en la unidad de destino.</translation>
    </message>
    <message>
        <source>the destination folder is write protected.</source>
        <translation>la carpeta de destino está protegida contra escritura.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be found.</source>
        <translation>no se encontró la carpeta de destino.</translation>
    </message>
    <message>
        <source>a processing error occurred.</source>
        <translation>se produjo un error de procesado.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be created.</source>
        <translation>no se pudo crear la carpeta de destino.</translation>
    </message>
</context>
<context>
    <name>QueueBrowserUtils</name>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>dd MMM yyyy hh:mm:ss</source>
        <comment>A date format: dd day, MMM month&apos;s short name, yyyy year</comment>
        <translation>dd MMM yyyy hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>RecentFavoritesWidget</name>
    <message>
        <source>Favorite paths</source>
        <translation>Rutas favoritas</translation>
    </message>
    <message>
        <source>Click on the star in front of a path url to add it to your favorites. </source>
        <translation>Haga clic en la estrella de una ruta para añadirla a sus favoritas.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Click on “browse” to select a folder</source>
        <translation>Haga clic en «Examinar» para elegir una carpeta</translation>
    </message>
</context>
<context>
    <name>RemovePhotosDialog</name>
    <message>
        <source>If you continue the selected photos will be removed from the %1 library.
 Original RAW files remain on disk.</source>
        <translation>Si continúa, las fotos seleccionadas se quitarán de la biblioteca de %1.
Los archivos RAW originales permanecen en el disco.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>RenamePresetPopup</name>
    <message>
        <source>New Preset</source>
        <translation>Nuevo preajuste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
<context>
    <name>RenamingPresetsModel</name>
    <message>
        <source>Date(YYYYMMDD)-File Name</source>
        <translation>Fecha(AAAAMMDD)-Nombre de archivo</translation>
    </message>
    <message>
        <source>File Name-Sequence(001)</source>
        <translation>Nombre de archivo-Secuencia(001)</translation>
    </message>
    <message>
        <source>File Name-Processing Method</source>
        <translation>Nombre de archivo-Método de procesado</translation>
    </message>
    <message>
        <source>File Name-Date(YYYYMMDD)-Processing Method</source>
        <translation>Nombre de archivo-Fecha(AAAAMMDD)-Método de procesado</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1 (editado)</translation>
    </message>
</context>
<context>
    <name>ResultCommands</name>
    <message>
        <source>%1 could not be started, so no photo was handed over to it. Check that it is still installed, or choose another one.</source>
        <translation>No se ha podido iniciar %1, así que no se le ha entregado ninguna foto. Compruebe que sigue instalada o elija otra aplicación.</translation>
    </message>
</context>
<context>
    <name>ShowCpuFallbackMessage</name>
    <message>
        <source>Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up some memory.</source>
        <translation>Poca memoria de GPU. NeoKLAR y NeoKLAR QM necesitan al menos {%1} MB de memoria de GPU libre. Si continúa, ARVO Brisa usará la CPU durante esta sesión (la exportación tardará más). También puede cerrar las aplicaciones que no necesite y reiniciar ARVO Brisa para liberar memoria.</translation>
    </message>
    <message>
        <source>Low GPU memory detected</source>
        <translation>Poca memoria de GPU</translation>
    </message>
    <message>
        <source>Quit Arvo Brisa</source>
        <translation>Salir de Arvo Brisa</translation>
    </message>
    <message>
        <source>Continue on CPU</source>
        <translation>Continuar con la CPU</translation>
    </message>
</context>
<context>
    <name>TokensData</name>
    <message>
        <source>Filename</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Filename number suffix</source>
        <translation>Sufijo numérico del nombre</translation>
    </message>
    <message>
        <source>Filename with extension</source>
        <translation>Nombre con extensión</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nombre de carpeta</translation>
    </message>
    <message>
        <source>Original Filename</source>
        <translation>Nombre original</translation>
    </message>
    <message>
        <source>Original number suffix</source>
        <translation>Sufijo numérico original</translation>
    </message>
    <message>
        <source>Sequence #(00001)</source>
        <translation>Secuencia (00001)</translation>
    </message>
    <message>
        <source>Sequence #(0001)</source>
        <translation>Secuencia (0001)</translation>
    </message>
    <message>
        <source>Sequence #(001)</source>
        <translation>Secuencia (001)</translation>
    </message>
    <message>
        <source>Sequence #(01)</source>
        <translation>Secuencia (01)</translation>
    </message>
    <message>
        <source>Sequence #(1)</source>
        <translation>Secuencia (1)</translation>
    </message>
    <message>
        <source>Date (DD)</source>
        <translation>Fecha (DD)</translation>
    </message>
    <message>
        <source>Date (MM)</source>
        <translation>Fecha (MM)</translation>
    </message>
    <message>
        <source>Date (Mon)</source>
        <translation>Fecha (mes abrev.)</translation>
    </message>
    <message>
        <source>Date (Month)</source>
        <translation>Fecha (mes)</translation>
    </message>
    <message>
        <source>Date (Month DD, YYYY)</source>
        <translation>Fecha (mes DD, AAAA)</translation>
    </message>
    <message>
        <source>Date (YY)</source>
        <translation>Fecha (AA)</translation>
    </message>
    <message>
        <source>Date (YYMMDD)</source>
        <translation>Fecha (AAMMDD)</translation>
    </message>
    <message>
        <source>Date (YYYY)</source>
        <translation>Fecha (AAAA)</translation>
    </message>
    <message>
        <source>Date (YYYYMMDD)</source>
        <translation>Fecha (AAAAMMDD)</translation>
    </message>
    <message>
        <source>Hour (HH)</source>
        <translation>Hora (HH)</translation>
    </message>
    <message>
        <source>Minute (MM)</source>
        <translation>Minuto (MM)</translation>
    </message>
    <message>
        <source>Second (SS)</source>
        <translation>Segundo (SS)</translation>
    </message>
    <message>
        <source>Time (HH-MM-SS)</source>
        <translation>Hora (HH-MM-SS)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Modelo de cámara</translation>
    </message>
    <message>
        <source>Camera Brand</source>
        <translation>Marca de cámara</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Copyright Notice</source>
        <translation>Aviso de copyright</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Country (image)</source>
        <translation>País (imagen)</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Creador</translation>
    </message>
    <message>
        <source>Creator Job&apos;s title</source>
        <translation>Cargo del creador</translation>
    </message>
    <message>
        <source>Credit Line</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Description Writer</source>
        <translation>Autor de la descripción</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensiones</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <source>Exposure Bias</source>
        <translation>Compensación de exposición</translation>
    </message>
    <message>
        <source>Exposure Program</source>
        <translation>Programa de exposición</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Distancia focal</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Titular</translation>
    </message>
    <message>
        <source>Intellectual Genre</source>
        <translation>Género intelectual</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>ISO country Code</source>
        <translation>Código de país ISO</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>Identificador del trabajo</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Metering Mode</source>
        <translation>Modo de medición</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Processing method</source>
        <translation>Método de procesado</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Código postal</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Rights usage terms</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Provincia</translation>
    </message>
    <message>
        <source>State (image)</source>
        <translation>Provincia (imagen)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
</context>
<context>
    <name>ToolTipOpticalCorrections</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Softness&lt;/span&gt; let&apos;s you adjust the strength of sharpening and finest details restitution in the image from Mild to Strong.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Nitidez del objetivo&lt;/span&gt; ajusta la intensidad del enfoque y la recuperación de los detalles más finos, de suave a fuerte.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetting&lt;/span&gt; let&apos;s you correct image corners that are softer and darker than the center.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Viñeteado&lt;/span&gt; corrige las esquinas de la imagen menos nítidas y más oscuras que el centro.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatic aberration&lt;/span&gt; let&apos;s you correct color artifacts that appear especially on transitions between dark and bright zones.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Aberración cromática&lt;/span&gt; corrige los halos de color que aparecen sobre todo entre zonas oscuras y claras.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Distortion&lt;/span&gt; let&apos;s you correct geometric distortion introduced by the lens (straight lines curving).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Distorsión&lt;/span&gt; corrige la deformación geométrica causada por el objetivo (líneas rectas que se curvan).</translation>
    </message>
    <message>
        <source>Constrain crop to image (keeps the largest image area once distortion correction has been applied.)</source>
        <translation>Rectángulo máximo (conserva la mayor área de imagen tras corregir la distorsión).</translation>
    </message>
    <message>
        <source>Keep original ratio (crops image from the center while respecting original image ratio.)</source>
        <translation>Proporción original (recorta desde el centro respetando la proporción de la imagen).</translation>
    </message>
    <message>
        <source>No crop (maximum field of view with black areas resulting from distortion correction.</source>
        <translation>Imagen completa (máximo campo de visión, con zonas negras debidas a la corrección de la distorsión).</translation>
    </message>
    <message>
        <source>Which optical corrections should I choose?</source>
        <translation>¿Qué correcciones ópticas debo elegir?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputFormatAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; gives you more adjustment and correction options in Lightroom, but it generates a very heavy file (about 80MB).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; ofrece más posibilidades de ajuste y corrección en Lightroom, pero genera un archivo muy pesado (unos 80 MB).</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; gives you a lighter output (about 5MB) and is preferred when you want an image you can use and share immediately.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; genera un archivo más ligero (unos 5 MB), ideal para usar y compartir la imagen de inmediato.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; gives you a lossless output of the best quality, good for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits according to the depth of information you want.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; ofrece la mejor calidad sin pérdidas, idónea para archivar o seguir editando, a costa de un archivo muy grande (unos 150 MB). Elija 8 o 16 bits según la profundidad de color que desee.</translation>
    </message>
    <message>
        <source>Which output format should I choose?</source>
        <translation>¿Qué formato de salida debo elegir?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputSizeAction</name>
    <message>
        <source>About estimated export size</source>
        <translation>Acerca del tamaño estimado</translation>
    </message>
    <message>
        <source>The estimated export size is based on the total number of images selected, their resolutions, the scene identified and the output format selected for the processing.</source>
        <translation>El tamaño estimado se basa en el número de imágenes seleccionadas, su resolución, la escena identificada y el formato de salida elegido.</translation>
    </message>
</context>
<context>
    <name>ToolTipProcessingTypeAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; is perfectly well suited for images taken in normal lighting conditions, and uses the simpler but still efficient Norv noise reduction.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; es ideal para imágenes tomadas con luz normal y usa la reducción de ruido Norv, más sencilla pero eficaz.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; gives outstanding results for low light images thanks to Arvo&apos;s exclusive KLAR noise reduction, but takes a longer time to process.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; logra resultados excelentes con poca luz gracias a la reducción de ruido KLAR, exclusiva de Arvo, pero tarda más.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; gives breath-taking results for thanks to Arvo&apos;s exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; logra resultados asombrosos gracias a la tecnología de aprendizaje profundo NeoKLAR, exclusiva de Arvo. Para procesar con rapidez requiere una GPU de gama media o alta.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; supera a NeoKLAR gracias a la IA avanzada y al aprendizaje profundo en la interpolación cromática, el tratamiento del ruido y el análisis. Ofrece resultados más rápidos y aún mejores, con detalles más finos y una reducción de ruido de alta calidad, aprovechando toda la potencia de su tarjeta gráfica.</translation>
    </message>
    <message>
        <source>Which option should I choose?</source>
        <translation>¿Qué opción debo elegir?</translation>
    </message>
    <message>
        <source>The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and NeoKLAR QM2s lies in the denoising method used:</source>
        <translation>Norv, KLAR, NeoKLAR, NeoKLAR QM y NeoKLAR QM2s se diferencian en el método de reducción de ruido:</translation>
    </message>
</context>
<context>
    <name>UiFileViewContainer</name>
    <message>
        <source>Fit zoom</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>100% zoom</source>
        <translation>Zoom al 100 %</translation>
    </message>
</context>
<context>
    <name>WarningWidget</name>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started to show this page. To see it, copy its address into a web browser:</source>
        <translation>No se pudo iniciar ningún navegador web para mostrar esta página. Para verla, copie su dirección en un navegador web:</translation>
    </message>
</context>
<context>
    <name>WebViewOnboardingDialog</name>
    <message>
        <source>Every time</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>Once a week</source>
        <translation>Una vez por semana</translation>
    </message>
    <message>
        <source>For updates only</source>
        <translation>Solo con actualizaciones</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Show on startup:</source>
        <translation>Mostrar al iniciar:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>XTransImagesMessageBox</name>
    <message>
        <source>%1 of %2 images will be processed using %3 RAW&lt;br&gt;processing method</source>
        <translation>%1 de %2 imágenes se procesarán con&lt;br&gt;el método RAW %3</translation>
    </message>
    <message>
        <source>Fuji camera’s RAW files are currently not supported by&lt;br&gt;%1 RAW processing methods.</source>
        <translation>Los archivos RAW de cámaras Fuji aún no son&lt;br&gt;compatibles con los métodos %1.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ZoomComboBox</name>
    <message>
        <source>Select zoom factor from the list</source>
        <translation>Elija el nivel de zoom en la lista</translation>
    </message>
</context>
<context>
    <name>tiffQualityToString</name>
    <message>
        <source>8-Bit</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>8-Bit Compressed</source>
        <translation>8 bits comprimido</translation>
    </message>
    <message>
        <source>16-Bit</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>16-Bit Compressed</source>
        <translation>16 bits comprimido</translation>
    </message>
</context>
<context>
    <name>uiOrbilineUpdateDialog</name>
    <message>
        <source>New update available</source>
        <translation>Nueva actualización disponible</translation>
    </message>
    <message>
        <source>An update is available for %1</source>
        <translation>Hay una actualización para %1</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Recordar más tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
</context>
</TS>
