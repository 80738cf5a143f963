<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ARVO_Brisav4::CMessageBox</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Adresse kopieren</translation>
    </message>
</context>
<context>
    <name>AbstractAppUpdateService</name>
    <message>
        <source>No update server is set up.</source>
        <translation>Es ist kein Update-Server eingerichtet.</translation>
    </message>
    <message>
        <source>The update server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Update-Servers konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>ActionRequiredMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>AddingFilesErrorMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>Entschuldigung!</translation>
    </message>
    <message>
        <source>%1 of %2 image(s) could not be imported.</source>
        <translation>%1 von %2 Bild(ern) nicht importiert.</translation>
    </message>
    <message>
        <source>These images are either not supported or already processed in %1, or the files might be corrupted</source>
        <translation>Diese Bilder werden nicht unterstützt, wurden bereits in %1 verarbeitet oder sind möglicherweise beschädigt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have no permission to read these files.</source>
        <translation>Sie haben keine Berechtigung, diese Dateien zu lesen.</translation>
    </message>
    <message>
        <source>You have no permission to read %1.</source>
        <translation>Sie haben keine Berechtigung, %1 zu lesen.</translation>
    </message>
    <message>
        <source>The names of these files are not UTF-8: rename them to import them.</source>
        <translation>Die Namen dieser Dateien sind kein UTF-8: Benennen Sie sie um, um sie zu importieren.</translation>
    </message>
    <message>
        <source>The names of %1 are not UTF-8: rename them to import them.</source>
        <translation>Die Namen von %1 sind kein UTF-8: Benennen Sie sie um, um sie zu importieren.</translation>
    </message>
</context>
<context>
    <name>BottomToolBar</name>
    <message>
        <source>Process with Preview</source>
        <translation>Mit Vorschau verarbeiten</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Verarbeiten</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>Optimierung</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimiert</translation>
    </message>
    <message>
        <source>Hide Queue</source>
        <translation>Warteschlange ausblenden</translation>
    </message>
    <message>
        <source>Show Queue</source>
        <translation>Warteschlange anzeigen</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>64 bits</source>
        <translation>64 Bit</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>An external drive or SD card with photos was detected.
Do you want to open it in %1?</source>
        <translation>Ein externes Laufwerk oder eine SD-Karte mit Fotos wurde erkannt.
In %1 öffnen?</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
</context>
<context>
    <name>CArvoImageWrapper</name>
    <message>
        <source>This image cannot be processed since it was taken with a camera that is not supported by this version of %1.</source>
        <translation>Dieses Bild kann nicht verarbeitet werden, da diese Version von %1 die Kamera nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>CAuxiliaryProgressProcessingDialog</name>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Verarbeitet</translation>
    </message>
</context>
<context>
    <name>CBaseAuxiliaryApplication</name>
    <message>
        <source>%1 is currently busy processing images. You may import a new images after the current process is finished.</source>
        <translation>%1 verarbeitet gerade Bilder. Neue Bilder können Sie importieren, sobald die Verarbeitung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>Entschuldigung!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCafDialog</name>
    <message>
        <source>None of the above (correction won&apos;t be applied)</source>
        <translation>Keines davon (keine Korrektur)</translation>
    </message>
    <message>
        <source>Please wait a moment, the modules are downloading...</source>
        <translation>Bitte warten, die Module werden geladen...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>The download failed because the file cannot be written on disk.</source>
        <translation>Download fehlgeschlagen: Die Datei lässt sich nicht speichern.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>CCafItem</name>
    <message>
        <source>Waiting...</source>
        <translation>Wartet...</translation>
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
        <translation>Bitte Dateien zum Löschen auswählen</translation>
    </message>
    <message>
        <source>Delete selected files</source>
        <translation>Ausgewählte Dateien löschen</translation>
    </message>
    <message>
        <source>Select files to delete</source>
        <translation>Dateien zum Löschen auswählen</translation>
    </message>
</context>
<context>
    <name>CEDevice</name>
    <message>
        <source>Auto selection</source>
        <translation>Automatische Auswahl</translation>
    </message>
    <message>
        <source>Use CPU Only</source>
        <translation>Nur CPU verwenden</translation>
    </message>
</context>
<context>
    <name>CFileDataContextMenu</name>
    <message>
        <source>Process file(s)</source>
        <translation>Datei(en) verarbeiten</translation>
    </message>
    <message>
        <source>Compare processing results</source>
        <translation>Ergebnisse vergleichen</translation>
    </message>
    <message>
        <source>Export to application</source>
        <translation>In Programm exportieren</translation>
    </message>
    <message>
        <source>Export %1 photo(s) to application</source>
        <translation>%1 Foto(s) in Programm exportieren</translation>
    </message>
    <message>
        <source>Display in Explorer</source>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>Display %1 in Explorer</source>
        <translation>%1 im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message>
        <source>Remove %1 photo(s)</source>
        <translation>%1 Foto(s) entfernen</translation>
    </message>
    <message>
        <source>Rename Original RAW file(s)</source>
        <translation>Original-RAW umbenennen</translation>
    </message>
</context>
<context>
    <name>CFileDataModelDelegate</name>
    <message>
        <source>Processed</source>
        <translation>Verarbeitet</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Vergrößern</translation>
    </message>
</context>
<context>
    <name>CFilePreviewWidget</name>
    <message>
        <source>Preview is unavailable for current image...</source>
        <translation>Für dieses Bild ist keine Vorschau verfügbar...</translation>
    </message>
</context>
<context>
    <name>CFilmStripWidget</name>
    <message>
        <source>Copy all settings</source>
        <translation>Alle Einstellungen kopieren</translation>
    </message>
    <message>
        <source>Paste all settings</source>
        <translation>Alle Einstellungen einfügen</translation>
    </message>
</context>
<context>
    <name>CImageSaveErrorPopup</name>
    <message>
        <source>%1 images couldn&apos;t be saved as </source>
        <translation>%1 Bilder konnten nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>1 image couldn&apos;t be processed as </source>
        <translation>1 Bild konnte nicht verarbeitet werden: </translation>
    </message>
</context>
<context>
    <name>CImportButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to process</source>
        <translation>Bitte Dateien zum Verarbeiten auswählen</translation>
    </message>
    <message>
        <source>Select files to process</source>
        <translation>Dateien zum Verarbeiten auswählen</translation>
    </message>
</context>
<context>
    <name>CImportConfigExport</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export with original RAW file(s)</source>
        <translation>Mit Original-RAW exportieren</translation>
    </message>
</context>
<context>
    <name>CImportConfigFileRenaming</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>File Renaming</source>
        <translation>Umbenennung</translation>
    </message>
    <message>
        <source>File renaming</source>
        <translation>Dateien umbenennen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>File Name Preview:</source>
        <translation>Namensvorschau:</translation>
    </message>
</context>
<context>
    <name>CImportConfigOpticalCorrections</name>
    <message>
        <source>Optical Corrections</source>
        <translation>Optische Korrekturen</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Es gibt ein Problem mit den Optikmodulen:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;Zum Beheben hier klicken.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lens Softness compensation</source>
        <translation>Objektivschärfe</translation>
    </message>
    <message>
        <source>Vignetting</source>
        <translation>Vignettierung</translation>
    </message>
    <message>
        <source>Chromatic aberration</source>
        <translation>Chromatische Aberration</translation>
    </message>
    <message>
        <source>Lens distortion</source>
        <translation>Verzeichnung</translation>
    </message>
</context>
<context>
    <name>CImportConfigOutputFormat</name>
    <message>
        <source>8-bit</source>
        <translation>8 Bit</translation>
    </message>
    <message>
        <source>8-bit compressed</source>
        <translation>8 Bit komprimiert</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16 Bit</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Ausgabeformat</translation>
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
        <translation>Speicherbedarf: %1</translation>
    </message>
</context>
<context>
    <name>CLRApplication</name>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
    <message>
        <source>Thank you for using %1 plug-in!</source>
        <translation>Danke, dass Sie das %1-Plug-in verwenden!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>An error occurred while launching %1 plug-in.</source>
        <translation>Beim Start des %1-Plug-ins ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1031</translation>
    </message>
</context>
<context>
    <name>CLocalDriveController</name>
    <message>
        <source>Add photos</source>
        <translation>Fotos hinzufügen</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Adding files</source>
        <translation>Dateien werden hinzugefügt</translation>
    </message>
</context>
<context>
    <name>CLocalDriveView</name>
    <message>
        <source>No image meets your filtering criteria</source>
        <translation>Kein Bild entspricht Ihren Filterkriterien</translation>
    </message>
    <message>
        <source>Add RAW files to Lightbox</source>
        <translation>RAW-Dateien hinzufügen</translation>
    </message>
    <message>
        <source>You can also drag &amp; drop
images directly here</source>
        <translation>Sie können Bilder auch
direkt hierher ziehen</translation>
    </message>
    <message>
        <source>New to %1?</source>
        <translation>Neu bei %1?</translation>
    </message>
    <message>
        <source>Click here to download sample files</source>
        <translation>Hier Beispieldateien herunterladen</translation>
    </message>
</context>
<context>
    <name>CNativeDialogs</name>
    <message>
        <source>Image Files</source>
        <translation>Bilddateien</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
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
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>NeoKLAR acceleration</source>
        <translation>NeoKLAR-Beschleunigung</translation>
    </message>
    <message>
        <source>Changing this setting requires %1 to be restarted.
Selecting partially supported GPUs (identified with *) might result in stuttering and/or errors. Unsupported GPUs are automatically disabled.</source>
        <translation>Nach einer Änderung muss %1 neu gestartet werden.
Teilweise unterstützte GPUs (mit * markiert) können zu Rucklern oder Fehlern führen. Nicht unterstützte GPUs werden automatisch deaktiviert.</translation>
    </message>
    <message>
        <source>Processing Technologies</source>
        <translation>Verarbeitungsmethoden</translation>
    </message>
    <message>
        <source>Show legacy processing methods (Norvane and Klar)</source>
        <translation>Ältere Methoden anzeigen (Norvane und Klar)</translation>
    </message>
    <message>
        <source>Arvo Brisa Widget</source>
        <translation>Arvo Brisa Widget</translation>
    </message>
    <message>
        <source>Automatically show when an external drive/SD card is detected</source>
        <translation>Anzeigen, wenn ein externes Laufwerk/eine SD-Karte erkannt wird</translation>
    </message>
    <message>
        <source>Processing Preview</source>
        <translation>Verarbeitungsvorschau</translation>
    </message>
    <message>
        <source>Enable automatic preview calculation</source>
        <translation>Vorschau automatisch berechnen</translation>
    </message>
    <message>
        <source>I agree to participate in the &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;product improvement program&lt;/span&gt;&lt;/a&gt;</source>
        <translation>Ich nehme am &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;Programm zur Produktverbesserung&lt;/span&gt;&lt;/a&gt; teil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Preferences could not be saved.</source>
        <translation>Die Voreinstellungen konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CPresetApplication</name>
    <message>
        <source>Processing failed to launch.</source>
        <translation>Die Verarbeitung konnte nicht gestartet werden.</translation>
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
        <translation>Ihre Bilder wurden verarbeitet und nach %1 exportiert</translation>
    </message>
    <message>
        <source>What do you want to do next?</source>
        <translation>Wie möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Processing done!</source>
        <translation>Verarbeitung abgeschlossen!</translation>
    </message>
    <message>
        <source>Export to ...</source>
        <translation>Exportieren nach...</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Ergebnisse ansehen</translation>
    </message>
    <message>
        <source>Go to Explorer</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>To browse more comfortably your optimised pictures, you can &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;hide the unprocessed pictures&lt;/span&gt; using the filters available in the command bar.</source>
        <translation>Um Ihre optimierten Bilder bequemer durchzusehen, können Sie mit den Filtern der Befehlsleiste &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;unverarbeitete Bilder ausblenden&lt;/span&gt;.</translation>
    </message>
    <message>
        <source>Photos written before the processing was cancelled: %1 of %2.</source>
        <translation>Vor dem Abbruch der Verarbeitung geschriebene Fotos: %1 von %2.</translation>
    </message>
    <message>
        <source>Photos of which not every format was written before the cancel: %1.</source>
        <translation>Fotos, von denen vor dem Abbruch nicht jedes Format geschrieben wurde: %1.</translation>
    </message>
    <message>
        <source>Photos written: %1 of %2.</source>
        <translation>Geschriebene Fotos: %1 von %2.</translation>
    </message>
    <message>
        <source>Photos that could not be written: %1. The error link at the bottom of the window tells what went wrong.</source>
        <translation>Fotos, die nicht geschrieben werden konnten: %1. Der Fehlerlink unten im Fenster zeigt, was schiefgelaufen ist.</translation>
    </message>
    <message>
        <source>Those written have been exported to %1.</source>
        <translation>Die geschriebenen wurden nach %1 exportiert.</translation>
    </message>
    <message>
        <source>Processing cancelled</source>
        <translation>Verarbeitung abgebrochen</translation>
    </message>
    <message>
        <source>Processing done with errors</source>
        <translation>Verarbeitung mit Fehlern abgeschlossen</translation>
    </message>
    <message>
        <source>%1 could not be started, so no photo was handed over to it.</source>
        <translation>%1 konnte nicht gestartet werden, daher wurde kein Foto an die Anwendung übergeben.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they have been deleted, moved or replaced, or have left the lightbox.</source>
        <translation>Die Ergebnisse dieser Verarbeitung können nicht angezeigt werden: sie wurden gelöscht, verschoben oder ersetzt oder haben den Leuchttisch verlassen.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they are no longer where they were written.</source>
        <translation>Die Ergebnisse dieser Verarbeitung können nicht angezeigt werden: sie befinden sich nicht mehr dort, wo sie geschrieben wurden.</translation>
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
        <translation>Schreiben nicht möglich</translation>
    </message>
    <message>
        <source>Cannot write to current location.</source>
        <translation>An diesem Ort kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Unprocessed</source>
        <translation>Unverarbeitet</translation>
    </message>
    <message>
        <source>Awaiting processing</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Verarbeitet</translation>
    </message>
    <message>
        <source>You&apos;re importing a picture that &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;will not be visible&lt;/span&gt; due to the filter applied to the gallery.&lt;br&gt;You can edit this filters in the command bar</source>
        <translation>Sie importieren ein Bild, das wegen des aktiven Filters &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;nicht sichtbar sein wird&lt;/span&gt;.&lt;br&gt;Sie können die Filter in der Befehlsleiste ändern</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Are you sure you want to proceed? This action cannot be undone.</source>
        <translation>Möchten Sie wirklich fortfahren? Dies lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Install plug-in for Adobe Lightroom Classic</source>
        <translation>Plug-in für Adobe Lightroom Classic installieren</translation>
    </message>
    <message>
        <source>Show Adobe Lightroom Classic dialog</source>
        <translation>Dialog für Adobe Lightroom Classic anzeigen</translation>
    </message>
    <message>
        <source>Add photos to Lightbox</source>
        <translation>Fotos zum Leuchttisch hinzufügen</translation>
    </message>
    <message>
        <source>Add all photos from folder</source>
        <translation>Alle Fotos eines Ordners hinzufügen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo Optikmodule</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>%1 Online User Guide</source>
        <translation>%1 Online-Handbuch</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Supported Cameras &amp;&amp; Lenses</source>
        <translation>Unterstützte Kameras &amp;&amp; Objektive</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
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
        <translation>Leuchttisch leeren</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>You are currently processing images. Do you really want to quit and stop the current processing?</source>
        <translation>Es werden gerade Bilder verarbeitet. Möchten Sie das Programm wirklich beenden und die Verarbeitung abbrechen?</translation>
    </message>
    <message>
        <source>Select photo(s) in your Lightbox to create a Batch to process</source>
        <translation>Wählen Sie Fotos auf dem Leuchttisch aus, um einen Stapel zu erstellen</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>%1 von %2 ausgewählt</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindowAbstract</name>
    <message>
        <source>Exit full screen mode</source>
        <translation>Vollbildmodus beenden</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
</context>
<context>
    <name>CRemainingTimer</name>
    <message>
        <source>About 1 second remaining</source>
        <translation>Noch etwa 1 Sekunde</translation>
    </message>
    <message>
        <source>About %1 seconds remaining</source>
        <translation>Noch etwa %1 Sekunden</translation>
    </message>
    <message>
        <source>About 1 minute remaining</source>
        <translation>Noch etwa 1 Minute</translation>
    </message>
    <message>
        <source>About %1 minutes remaining</source>
        <translation>Noch etwa %1 Minuten</translation>
    </message>
    <message>
        <source>About 1 hour remaining</source>
        <translation>Noch etwa 1 Stunde</translation>
    </message>
    <message>
        <source>Less than %1 hours remaining</source>
        <translation>Noch knapp %1 Stunden</translation>
    </message>
    <message>
        <source>About %1 hours remaining</source>
        <translation>Noch etwa %1 Stunden</translation>
    </message>
</context>
<context>
    <name>CRemovePhotosDialog</name>
    <message>
        <source>Remove %1 photo</source>
        <translation>%1 Foto entfernen</translation>
    </message>
    <message>
        <source>Remove %1 photos</source>
        <translation>%1 Fotos entfernen</translation>
    </message>
</context>
<context>
    <name>CSelectButtonPopupAlerterAction</name>
    <message>
        <source>Unselect all thumbnails</source>
        <translation>Auswahl aller Miniaturen aufheben</translation>
    </message>
    <message>
        <source>Select all thumbnails (%1)</source>
        <translation>Alle Miniaturen auswählen (%1)</translation>
    </message>
</context>
<context>
    <name>CViewInFinderButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to reveal in Explorer</source>
        <translation>Bitte Dateien zum Anzeigen im Dateimanager auswählen</translation>
    </message>
    <message>
        <source>Select files to reveal in Explorer</source>
        <translation>Dateien zum Anzeigen im Dateimanager auswählen</translation>
    </message>
    <message>
        <source>Display selected files in Explorer</source>
        <translation>Ausgewählte Dateien im Dateimanager anzeigen</translation>
    </message>
</context>
<context>
    <name>CafDialog</name>
    <message>
        <source>Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.
Note that sometimes multiple modules will be applicable to some of your images.
Please select, download and save the one that correspond to your gear.</source>
        <translation>Arvo Optikmodule liefern die optischen Korrekturen, die genau auf Ihre Ausrüstung abgestimmt sind.
Für manche Bilder kommen mehrere Module infrage.
Bitte wählen, laden und speichern Sie das Modul, das zu Ihrer Ausrüstung passt.</translation>
    </message>
    <message>
        <source>Arvo Optical Module selection</source>
        <translation>Arvo Optikmodul auswählen</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo Optikmodule</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>Modul konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation>In Verwendung</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Geladen</translation>
    </message>
    <message>
        <source>To be downloaded</source>
        <translation>Noch zu laden</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
</context>
<context>
    <name>CafListWidget</name>
    <message>
        <source>Choose the equipment used to take %1 pictures like </source>
        <translation>Wählen Sie die Ausrüstung für %1 Bilder wie </translation>
    </message>
    <message>
        <source>Choose the equipment used to take </source>
        <translation>Wählen Sie die Ausrüstung für </translation>
    </message>
</context>
<context>
    <name>CircularProgressWidget</name>
    <message>
        <source>In pause</source>
        <translation>Pausiert</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>At the root level</source>
        <translation>Auf oberster Ebene</translation>
    </message>
    <message>
        <source>Current collection</source>
        <translation>Aktuelle Sammlung</translation>
    </message>
    <message>
        <source>Lightroom Collection Import</source>
        <translation>Import in Lightroom-Sammlung</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Put inside a Collection</source>
        <translation>In Sammlung ablegen</translation>
    </message>
    <message>
        <source>New Collection name</source>
        <translation>Name der neuen Sammlung</translation>
    </message>
    <message>
        <source>Please enter a collection name</source>
        <translation>Bitte Sammlungsnamen eingeben</translation>
    </message>
</context>
<context>
    <name>DaemonMessageBox</name>
    <message>
        <source>Remember my choice</source>
        <translation>Auswahl merken</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
</context>
<context>
    <name>DaemonWidget</name>
    <message>
        <source>No ongoing process.</source>
        <translation>Keine laufende Verarbeitung.</translation>
    </message>
    <message>
        <source>Processing failed.</source>
        <translation>Verarbeitung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>More details in the application.</source>
        <translation>Details im Programm.</translation>
    </message>
    <message>
        <source>%1 images processed</source>
        <translation>%1 Bild(er) verarbeitet</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>Fertig am %1</translation>
    </message>
    <message>
        <source>%1 images pending to process…</source>
        <translation>%1 Bild(er) ausstehend…</translation>
    </message>
    <message>
        <source>%1 images to process…</source>
        <translation>%1 Bild(er) zu verarbeiten…</translation>
    </message>
    <message>
        <source>%1 images done</source>
        <translation>%1 Bild(er) fertig</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>Cancelled on %1</source>
        <translation>Abgebrochen am %1</translation>
    </message>
</context>
<context>
    <name>DestinationWidget</name>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Original image(s) folder</source>
        <translation>Ordner der Originale</translation>
    </message>
    <message>
        <source>in Subfolder</source>
        <translation>in Unterordner</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>Anderer Ordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
</context>
<context>
    <name>DoneWidget</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>EditRenamingPresetWindow</name>
    <message>
        <source>Filename preview</source>
        <translation>Namensvorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advanced batch rename</source>
        <translation>Erweiterte Stapelumbenennung</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>Composition</source>
        <translation>Aufbau</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Bausteine</translation>
    </message>
    <message>
        <source>Manage preset</source>
        <translation>Vorgabe verwalten</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Date and counter</source>
        <translation>Datum und Zähler</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Metadaten</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>Neu:</translation>
    </message>
    <message>
        <source>Save current settings as new preset</source>
        <translation>Einstellungen als neue Vorgabe speichern</translation>
    </message>
    <message>
        <source>Restore default preset settings</source>
        <translation>Standardvorgaben wiederherstellen</translation>
    </message>
    <message>
        <source>Update current</source>
        <translation>Aktuelle aktualisieren</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Vorgabe löschen</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>What went wrong?</source>
        <translation>Was ist schiefgelaufen?</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Warum dauert die Verarbeitung so lange?</translation>
    </message>
    <message>
        <source>You chose the &quot;KLAR&quot; option to process some of your photos.</source>
        <translation>Sie haben für einige Ihrer Fotos die Option „KLAR“ gewählt.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive KLAR noise reduction, which performs an in-depth analysis of your photos to give you the very best image quality, especially in low light situations.</source>
        <translation>Diese Option nutzt Arvos exklusive KLAR-Rauschminderung. Sie analysiert Ihre Fotos eingehend und liefert so die beste Bildqualität, besonders bei wenig Licht.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Warum dauert die Verarbeitung so lange?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR&quot; option to process some of your photos.</source>
        <translation>Sie haben für einige Ihrer Fotos die Option „NeoKLAR“ gewählt.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive NeoKLAR demosaicing and denoising, which uses brand-new deep learning technology.</source>
        <translation>Diese Option nutzt Arvos exklusives NeoKLAR für Demosaicing und Rauschminderung, das auf neuester Deep-Learning-Technologie beruht.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Warum dauert die Verarbeitung so lange?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM&quot; option to process some of your photos.</source>
        <translation>Sie haben für einige Ihrer Fotos die Option „NeoKLAR QM“ gewählt.</translation>
    </message>
    <message>
        <source>NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. Its effect can be previewed only in the magnifier, and it increases the processing time significantly, depending on your configuration.</source>
        <translation>NeoKLAR QM: Leistungsstärkere Version von NeoKLAR, die mehr Details herausarbeitet. Die Wirkung ist vorab nur in der Lupe zu sehen, und die Verarbeitung dauert je nach Computer deutlich länger.</translation>
    </message>
    <message>
        <source>More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in the magnifier and significantly increases the processing time, depending on your configuration.</source>
        <translation>ist die leistungsstärkere Version von NeoKLAR und arbeitet mehr Details heraus. Die Wirkung ist vorab nur in der Lupe zu sehen, und die Verarbeitung dauert je nach Computer deutlich länger.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM2s</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Warum dauert die Verarbeitung so lange?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM2s&quot; option to process some of your photos.</source>
        <translation>Sie haben für einige Ihrer Fotos die Option „NeoKLAR QM2s“ gewählt.</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster results with finer details, while keeping the high-quality noise reduction that your photos deserve. It makes full use of your graphics card to accelerate the enhancement of your images, from the first to the last.</source>
        <translation>NeoKLAR QM2s übertrifft NeoKLAR dank fortschrittlicher KI und Deep Learning bei Demosaicing, Rauschminderung und Bildanalyse. Es liefert schneller feinere Details und bewahrt die hochwertige Rauschminderung, die Ihre Fotos verdienen. Es nutzt Ihre Grafikkarte voll aus, um Ihre Bilder vom ersten bis zum letzten schneller zu optimieren.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNorv</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Warum dauert die Verarbeitung so lange?</translation>
    </message>
    <message>
        <source>You chose the &quot;Norv&quot; option to process some of your photos.</source>
        <translation>Sie haben für einige Ihrer Fotos die Option „Norv“ gewählt.</translation>
    </message>
    <message>
        <source>This option is fast and still gives top image quality.</source>
        <translation>Diese Option ist schnell und liefert dennoch hohe Bildqualität.</translation>
    </message>
</context>
<context>
    <name>ExportToApplication</name>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Application files</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Select software</source>
        <translation>Programm auswählen</translation>
    </message>
</context>
<context>
    <name>ExportToApplicationDlg</name>
    <message>
        <source>Export to application</source>
        <translation>In Programm exportieren</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Export &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photos&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; Foto(s) exportieren&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export original RAW file(s) too</source>
        <translation>Auch Original-RAW exportieren</translation>
    </message>
    <message>
        <source>Some of the RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Einige der ausgewählten RAW-Dateien wurden nicht verarbeitet. Sie werden als Originale exportiert.</translation>
    </message>
    <message>
        <source>The RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Die ausgewählten RAW-Dateien wurden nicht verarbeitet. Sie werden als Originale exportiert.</translation>
    </message>
    <message>
        <source>Export to...</source>
        <translation>Exportieren nach...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>FilePreviewContainer</name>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>Nicht ausgewählt</translation>
    </message>
    <message>
        <source>Scroll on photo to Zoom-In or Zoom-Out</source>
        <translation>Zum Zoomen auf dem Foto scrollen</translation>
    </message>
    <message>
        <source>Split view is only available for processed images</source>
        <translation>Die geteilte Ansicht gibt es nur für verarbeitete Bilder</translation>
    </message>
    <message>
        <source>Toggle view is only available for processed images</source>
        <translation>Die Wechselansicht gibt es nur für verarbeitete Bilder</translation>
    </message>
    <message>
        <source>Before/after processing split view</source>
        <translation>Vorher/Nachher: geteilte Ansicht</translation>
    </message>
    <message>
        <source>Exit split view to access toggle view</source>
        <translation>Für die Wechselansicht die geteilte Ansicht verlassen</translation>
    </message>
    <message>
        <source>Before/after toggle view</source>
        <translation>Vorher/Nachher: Wechselansicht</translation>
    </message>
    <message>
        <source>Original RAW</source>
        <translation>Original-RAW</translation>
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
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>FullViewWidget</name>
    <message>
        <source>Full view</source>
        <translation>Vollansicht</translation>
    </message>
</context>
<context>
    <name>LightroomPluginInstaller</name>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;is successfully installed!</source>
        <translation>%1-Plug-in für Adobe Lightroom Classic&lt;br&gt;wurde installiert!</translation>
    </message>
    <message>
        <source>You can now initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Sie können die RAW-Verarbeitung jetzt&lt;br&gt;direkt aus Adobe Lightroom Classic starten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;failed to install</source>
        <translation>%1-Plug-in für Adobe Lightroom Classic&lt;br&gt;konnte nicht installiert werden</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Please contact our &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;support team&lt;/a&gt; for further&lt;br&gt;assistance.&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Für weitere Hilfe wenden Sie sich bitte&lt;br&gt;an unseren &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;Support&lt;/a&gt;.&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install %1 plug-in for Adobe Lightroom&lt;br&gt;Classic</source>
        <translation>%1-Plug-in für Adobe Lightroom&lt;br&gt;Classic installieren</translation>
    </message>
    <message>
        <source>It will allow you to initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Damit starten Sie die RAW-Verarbeitung&lt;br&gt;direkt aus Adobe Lightroom Classic.</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MetaDataWidget</name>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>NamingBehaviorDialog</name>
    <message>
        <source>&quot;%1&quot; already exists. Do you wish to overwrite the existing file or use unique name?</source>
        <translation>„%1“ ist bereits vorhanden. Möchten Sie die Datei überschreiben oder einen eindeutigen Namen verwenden?</translation>
    </message>
    <message>
        <source>%1 files with the same names already exist. Do you wish to overwrite the existing files or use unique names?</source>
        <translation>%1 gleichnamige Dateien sind bereits vorhanden. Möchten Sie sie überschreiben oder eindeutige Namen verwenden?</translation>
    </message>
    <message>
        <source>Use unique name</source>
        <translation>Eindeutiger Name</translation>
    </message>
    <message>
        <source>Use unique names</source>
        <translation>Eindeutige Namen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsAutoCrop</name>
    <message>
        <source>Image cropped to original ratio</source>
        <translation>Originalformat beibehalten</translation>
    </message>
    <message>
        <source>Maximum rectangle</source>
        <translation>Größtes Rechteck</translation>
    </message>
    <message>
        <source>Complete image area</source>
        <translation>Gesamte Bildfläche</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Kein Zuschnitt</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsLensSoftness</name>
    <message>
        <source>Soft</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Sehr stark</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateDialog</name>
    <message>
        <source>Skip this update</source>
        <translation>Update überspringen</translation>
    </message>
    <message>
        <source>The release notes of this update cannot be shown.</source>
        <translation>Die Versionshinweise zu diesem Update können nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateReply</name>
    <message>
        <source>Your version of %1
is up to date</source>
        <translation>Ihre Version von %1
ist aktuell</translation>
    </message>
    <message>
        <source>All good!</source>
        <translation>Alles bestens!</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>Entschuldigung!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ProcessSettings</name>
    <message>
        <source>Process Settings</source>
        <translation>Verarbeitungseinstellungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Originalordner</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>In die Warteschlange</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Jetzt verarbeiten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Corrections</source>
        <translation>Korrekturen</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising:</source>
        <translation>RAW-Verarbeitung &amp; Rauschminderung:</translation>
    </message>
    <message>
        <source>Optical Corrections:</source>
        <translation>Optische Korrekturen:</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Es gibt ein Problem mit den Optikmodulen:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;Zum Beheben hier klicken.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Advanced Settings:</source>
        <translation>Erweiterte Einstellungen:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>File Renaming:</source>
        <translation>Umbenennung:</translation>
    </message>
    <message>
        <source>Export to application:</source>
        <translation>Export in Programm:</translation>
    </message>
    <message>
        <source>Lightroom Collection Import:</source>
        <translation>Import in Lightroom-Sammlung:</translation>
    </message>
</context>
<context>
    <name>ProcessingGroup</name>
    <message>
        <source>Luminance</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>Force details</source>
        <translation>Details betonen</translation>
    </message>
    <message>
        <source>Chrominance</source>
        <translation>Chrominanz</translation>
    </message>
    <message>
        <source>Low freq.</source>
        <translation>Niederfrequenz</translation>
    </message>
    <message>
        <source>Dead pixels</source>
        <translation>Tote Pixel</translation>
    </message>
    <message>
        <source>Maze</source>
        <translation>Labyrinth</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising</source>
        <translation>RAW-Verarbeitung &amp; Rauschminderung</translation>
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
        <translation>NeoKLAR QM2s unterstützt derzeit keine X-Trans-RAW-Dateien, stattdessen wird NeoKLAR QM verwendet</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Estimated processing time:</source>
        <translation>Geschätzte Dauer:</translation>
    </message>
    <message>
        <source>An estimation time will be available here after analysing the results of this first processing</source>
        <translation>Nach der ersten Verarbeitung erscheint hier die geschätzte Dauer</translation>
    </message>
    <message>
        <source>The processing time is going to exceed 120 minutes. To reduce processing time please change the method or select less picture</source>
        <translation>Die Verarbeitung wird über 120 Minuten dauern. Wählen Sie eine andere Methode oder weniger Bilder, um sie zu verkürzen</translation>
    </message>
</context>
<context>
    <name>ProcessingPreview</name>
    <message>
        <source>Auto update preview</source>
        <translation>Vorschau automatisch aktualisieren</translation>
    </message>
    <message>
        <source>Enable Auto Preview mode to automatically update your preview as you adjust parameters.
Activate this option now or later in the application preferences.</source>
        <translation>Die automatische Vorschau folgt jeder Änderung Ihrer Einstellungen.
Aktivieren Sie sie jetzt oder später in den Voreinstellungen.</translation>
    </message>
    <message>
        <source>Lumivo Preview (only for JPEG)</source>
        <translation>Lumivo-Vorschau (nur für JPEG)</translation>
    </message>
    <message>
        <source>Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of your image, and adjust the settings according to your needs.
Note: Lumivo can only be applied to JPEG output</source>
        <translation>Die Lumivo-Vorschau zeigt, wie diese Funktion die Belichtung Ihres Bildes ausgleicht, damit Sie sie nach Wunsch anpassen können.
Hinweis: Lumivo wirkt nur auf die JPEG-Ausgabe</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>In die Warteschlange</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Jetzt verarbeiten</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewBottomBar</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>%1 von %2 ausgewählt</translation>
    </message>
    <message>
        <source>● Preview not updated</source>
        <translation>● Vorschau nicht aktuell</translation>
    </message>
    <message>
        <source>● Preview updated</source>
        <translation>● Vorschau aktuell</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewWidget</name>
    <message>
        <source>Original RAW</source>
        <translation>Original-RAW</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueContextMenu</name>
    <message>
        <source>Process next</source>
        <translation>Als Nächstes verarbeiten</translation>
    </message>
    <message>
        <source>Process Last (end of queue)</source>
        <translation>Zuletzt verarbeiten (ans Ende)</translation>
    </message>
    <message>
        <source>Remove from Queue</source>
        <translation>Aus Warteschlange entfernen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Show in Explorer</source>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemDelegate</name>
    <message>
        <source>image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (currently processing %4/%2)</source>
        <translation>Stapel %1 – %2 %3 (in Arbeit: %4/%2)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (pending process)</source>
        <translation>Stapel %1 – %2 %3 (wartet)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processed %2/%2)</source>
        <translation>Stapel %1 – %2 %3 (%2/%2 verarbeitet)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processing paused %4/%2)</source>
        <translation>Stapel %1 – %2 %3 (angehalten: %4/%2)</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTip</name>
    <message>
        <source>Processing settings for Batch #%1</source>
        <translation>Einstellungen für Stapel %1</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTipGenerator</name>
    <message>
        <source>RAW processing:</source>
        <translation>RAW-Verarbeitung:</translation>
    </message>
    <message>
        <source>Lens Softness compensation ON:</source>
        <translation>Objektivschärfe EIN:</translation>
    </message>
    <message>
        <source>Lens Softness compensation OFF</source>
        <translation>Objektivschärfe AUS</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections ON:</source>
        <translation>Optische Korrekturen von Arvo EIN:</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections OFF</source>
        <translation>Optische Korrekturen von Arvo AUS</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Zuschnitt:</translation>
    </message>
    <message>
        <source>Output Format(s):</source>
        <translation>Ausgabeformat(e):</translation>
    </message>
    <message>
        <source>Lumivo ON:</source>
        <translation>Lumivo EIN:</translation>
    </message>
    <message>
        <source>Lumivo OFF</source>
        <translation>Lumivo AUS</translation>
    </message>
    <message>
        <source>Destination Folder:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Originalordner</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>File Renaming ON:</source>
        <translation>Umbenennung EIN:</translation>
    </message>
    <message>
        <source>File Renaming OFF</source>
        <translation>Umbenennung AUS</translation>
    </message>
    <message>
        <source>Export after processing:</source>
        <translation>Export nach Verarbeitung:</translation>
    </message>
    <message>
        <source>Export after processing OFF</source>
        <translation>Export nach Verarbeitung AUS</translation>
    </message>
</context>
<context>
    <name>ProgressControls</name>
    <message>
        <source>Pause processing</source>
        <translation>Verarbeitung anhalten</translation>
    </message>
    <message>
        <source>Continue processing</source>
        <translation>Verarbeitung fortsetzen</translation>
    </message>
    <message>
        <source>Cancel all Batches</source>
        <translation>Alle Stapel abbrechen</translation>
    </message>
</context>
<context>
    <name>ProgressErrorCounter</name>
    <message>
        <source>Show %1 error</source>
        <translation>%1 Fehler anzeigen</translation>
    </message>
    <message>
        <source>Show %1 errors</source>
        <translation>%1 Fehler anzeigen</translation>
    </message>
</context>
<context>
    <name>ProgressPainter</name>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessBase</name>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>Processing paused</source>
        <translation>Verarbeitung angehalten</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>Zielordner öffnen</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>Speichern in: </translation>
    </message>
    <message>
        <source>Multiple paths</source>
        <translation>Mehrere Ordner</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait until all files are processed</source>
        <translation>Bitte warten Sie, bis alle Dateien verarbeitet sind</translation>
    </message>
    <message>
        <source>Wait until all files are processed</source>
        <translation>Warten Sie, bis alle Dateien verarbeitet sind</translation>
    </message>
    <message>
        <source>Don&apos;t export after processing</source>
        <translation>Danach nicht exportieren</translation>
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
        <translation>Dieser Dateityp wird leider nicht unterstützt. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>the input image could not be found.</source>
        <translation>Das Originalbild wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>there&apos;s no more space on the destination drive.</source>
        <translation>Das Ziellaufwerk ist voll.</translation>
    </message>
    <message>
        <source>the destination folder is write protected.</source>
        <translation>Der Zielordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be found.</source>
        <translation>Der Zielordner wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>a processing error occurred.</source>
        <translation>Bei der Verarbeitung trat ein Fehler auf.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be created.</source>
        <translation>Der Zielordner konnte nicht erstellt werden.</translation>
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
        <translation>dd. MMM yyyy hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>RecentFavoritesWidget</name>
    <message>
        <source>Favorite paths</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Click on the star in front of a path url to add it to your favorites. </source>
        <translation>Klicken Sie auf den Stern vor einem Pfad, um ihn als Favorit zu speichern.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>Click on “browse” to select a folder</source>
        <translation>Mit „Durchsuchen“ einen Ordner wählen</translation>
    </message>
</context>
<context>
    <name>RemovePhotosDialog</name>
    <message>
        <source>If you continue the selected photos will be removed from the %1 library.
 Original RAW files remain on disk.</source>
        <translation>Die ausgewählten Fotos werden aus der %1-Bibliothek entfernt.
Die Original-RAW-Dateien bleiben auf dem Datenträger.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>RenamePresetPopup</name>
    <message>
        <source>New Preset</source>
        <translation>Neue Vorgabe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
</context>
<context>
    <name>RenamingPresetsModel</name>
    <message>
        <source>Date(YYYYMMDD)-File Name</source>
        <translation>Datum(JJJJMMTT)-Dateiname</translation>
    </message>
    <message>
        <source>File Name-Sequence(001)</source>
        <translation>Dateiname-Folgenr.(001)</translation>
    </message>
    <message>
        <source>File Name-Processing Method</source>
        <translation>Dateiname-Verarbeitungsmethode</translation>
    </message>
    <message>
        <source>File Name-Date(YYYYMMDD)-Processing Method</source>
        <translation>Dateiname-Datum(JJJJMMTT)-Verarbeitungsmethode</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1 (bearbeitet)</translation>
    </message>
</context>
<context>
    <name>ResultCommands</name>
    <message>
        <source>%1 could not be started, so no photo was handed over to it. Check that it is still installed, or choose another one.</source>
        <translation>%1 konnte nicht gestartet werden, daher wurde kein Foto an die Anwendung übergeben. Prüfen Sie, ob die Anwendung noch installiert ist, oder wählen Sie eine andere.</translation>
    </message>
</context>
<context>
    <name>ShowCpuFallbackMessage</name>
    <message>
        <source>Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up some memory.</source>
        <translation>Wenig GPU-Speicher erkannt. NeoKLAR und NeoKLAR QM benötigen mindestens {%1} MB freien GPU-Speicher. Wenn Sie fortfahren, rechnet ARVO Brisa bis zum nächsten Start mit der CPU (der Export dauert dann länger). Sie können auch nicht benötigte Programme schließen und ARVO Brisa neu starten, um Speicher freizugeben.</translation>
    </message>
    <message>
        <source>Low GPU memory detected</source>
        <translation>Wenig GPU-Speicher erkannt</translation>
    </message>
    <message>
        <source>Quit Arvo Brisa</source>
        <translation>Arvo Brisa beenden</translation>
    </message>
    <message>
        <source>Continue on CPU</source>
        <translation>Mit CPU fortfahren</translation>
    </message>
</context>
<context>
    <name>TokensData</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Filename number suffix</source>
        <translation>Nummer im Dateinamen</translation>
    </message>
    <message>
        <source>Filename with extension</source>
        <translation>Dateiname mit Endung</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Original Filename</source>
        <translation>Originaldateiname</translation>
    </message>
    <message>
        <source>Original number suffix</source>
        <translation>Originalnummer</translation>
    </message>
    <message>
        <source>Sequence #(00001)</source>
        <translation>Folgenr. (00001)</translation>
    </message>
    <message>
        <source>Sequence #(0001)</source>
        <translation>Folgenr. (0001)</translation>
    </message>
    <message>
        <source>Sequence #(001)</source>
        <translation>Folgenr. (001)</translation>
    </message>
    <message>
        <source>Sequence #(01)</source>
        <translation>Folgenr. (01)</translation>
    </message>
    <message>
        <source>Sequence #(1)</source>
        <translation>Folgenr. (1)</translation>
    </message>
    <message>
        <source>Date (DD)</source>
        <translation>Datum (TT)</translation>
    </message>
    <message>
        <source>Date (MM)</source>
        <translation>Datum (MM)</translation>
    </message>
    <message>
        <source>Date (Mon)</source>
        <translation>Datum (Mon.)</translation>
    </message>
    <message>
        <source>Date (Month)</source>
        <translation>Datum (Monat)</translation>
    </message>
    <message>
        <source>Date (Month DD, YYYY)</source>
        <translation>Datum (Monat TT, JJJJ)</translation>
    </message>
    <message>
        <source>Date (YY)</source>
        <translation>Datum (JJ)</translation>
    </message>
    <message>
        <source>Date (YYMMDD)</source>
        <translation>Datum (JJMMTT)</translation>
    </message>
    <message>
        <source>Date (YYYY)</source>
        <translation>Datum (JJJJ)</translation>
    </message>
    <message>
        <source>Date (YYYYMMDD)</source>
        <translation>Datum (JJJJMMTT)</translation>
    </message>
    <message>
        <source>Hour (HH)</source>
        <translation>Stunde (HH)</translation>
    </message>
    <message>
        <source>Minute (MM)</source>
        <translation>Minute (MM)</translation>
    </message>
    <message>
        <source>Second (SS)</source>
        <translation>Sekunde (SS)</translation>
    </message>
    <message>
        <source>Time (HH-MM-SS)</source>
        <translation>Uhrzeit (HH-MM-SS)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>Camera Brand</source>
        <translation>Kamerahersteller</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>Copyright Notice</source>
        <translation>Copyright-Vermerk</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Country (image)</source>
        <translation>Land (Bild)</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Ersteller</translation>
    </message>
    <message>
        <source>Creator Job&apos;s title</source>
        <translation>Berufsbezeichnung</translation>
    </message>
    <message>
        <source>Credit Line</source>
        <translation>Bildnachweis</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Description Writer</source>
        <translation>Autor der Beschreibung</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtungszeit</translation>
    </message>
    <message>
        <source>Exposure Bias</source>
        <translation>Belichtungskorrektur</translation>
    </message>
    <message>
        <source>Exposure Program</source>
        <translation>Belichtungsprogramm</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Brennweite</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Blende</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Intellectual Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anweisungen</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>ISO country Code</source>
        <translation>ISO-Ländercode</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>Auftragskennung</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Metering Mode</source>
        <translation>Messmethode</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Processing method</source>
        <translation>Verarbeitungsmethode</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Postleitzahl</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Rights usage terms</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesland</translation>
    </message>
    <message>
        <source>State (image)</source>
        <translation>Bundesland (Bild)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
</context>
<context>
    <name>ToolTipOpticalCorrections</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Softness&lt;/span&gt; let&apos;s you adjust the strength of sharpening and finest details restitution in the image from Mild to Strong.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Objektivschärfe&lt;/span&gt; regelt, wie stark geschärft wird und feinste Details zurückgeholt werden, von weich bis stark.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetting&lt;/span&gt; let&apos;s you correct image corners that are softer and darker than the center.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignettierung&lt;/span&gt; korrigiert Bildecken, die weicher und dunkler als die Mitte sind.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatic aberration&lt;/span&gt; let&apos;s you correct color artifacts that appear especially on transitions between dark and bright zones.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatische Aberration&lt;/span&gt; korrigiert Farbsäume, die vor allem an Hell-Dunkel-Kanten auftreten.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Distortion&lt;/span&gt; let&apos;s you correct geometric distortion introduced by the lens (straight lines curving).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Verzeichnung&lt;/span&gt; korrigiert die geometrische Verzerrung durch das Objektiv (gekrümmte gerade Linien).</translation>
    </message>
    <message>
        <source>Constrain crop to image (keeps the largest image area once distortion correction has been applied.)</source>
        <translation>Größtes Rechteck (behält nach der Verzeichnungskorrektur die größte Bildfläche).</translation>
    </message>
    <message>
        <source>Keep original ratio (crops image from the center while respecting original image ratio.)</source>
        <translation>Originalformat beibehalten (schneidet von der Mitte aus im ursprünglichen Seitenverhältnis zu).</translation>
    </message>
    <message>
        <source>No crop (maximum field of view with black areas resulting from distortion correction.</source>
        <translation>Gesamte Bildfläche (größter Bildwinkel, mit schwarzen Rändern durch die Verzeichnungskorrektur).</translation>
    </message>
    <message>
        <source>Which optical corrections should I choose?</source>
        <translation>Welche optischen Korrekturen soll ich wählen?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputFormatAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; gives you more adjustment and correction options in Lightroom, but it generates a very heavy file (about 80MB).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; bietet mehr Spielraum für Anpassungen und Korrekturen in Lightroom, ergibt aber sehr große Dateien (etwa 80 MB).</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; gives you a lighter output (about 5MB) and is preferred when you want an image you can use and share immediately.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; ergibt kleinere Dateien (etwa 5 MB) und eignet sich für Bilder, die Sie sofort verwenden und teilen möchten.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; gives you a lossless output of the best quality, good for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits according to the depth of information you want.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; liefert verlustfrei die beste Qualität zum Archivieren oder Weiterbearbeiten, ergibt aber sehr große Dateien (etwa 150 MB). Wählen Sie je nach gewünschter Farbtiefe 8 oder 16 Bit.</translation>
    </message>
    <message>
        <source>Which output format should I choose?</source>
        <translation>Welches Ausgabeformat soll ich wählen?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputSizeAction</name>
    <message>
        <source>About estimated export size</source>
        <translation>Zum geschätzten Speicherbedarf</translation>
    </message>
    <message>
        <source>The estimated export size is based on the total number of images selected, their resolutions, the scene identified and the output format selected for the processing.</source>
        <translation>Die Schätzung beruht auf der Anzahl der ausgewählten Bilder, ihrer Auflösung, dem erkannten Motiv und dem gewählten Ausgabeformat.</translation>
    </message>
</context>
<context>
    <name>ToolTipProcessingTypeAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; is perfectly well suited for images taken in normal lighting conditions, and uses the simpler but still efficient Norv noise reduction.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; eignet sich bestens für Aufnahmen bei normalem Licht und nutzt die einfachere, aber wirksame Norv-Rauschminderung.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; gives outstanding results for low light images thanks to Arvo&apos;s exclusive KLAR noise reduction, but takes a longer time to process.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; liefert dank Arvos exklusiver KLAR-Rauschminderung hervorragende Ergebnisse bei wenig Licht, braucht aber länger.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; gives breath-taking results for thanks to Arvo&apos;s exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; liefert dank Arvos exklusiver Deep-Learning-Technologie NeoKLAR atemberaubende Ergebnisse. Eine schnelle Verarbeitung erfordert eine GPU der Mittel- oder Oberklasse.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; übertrifft NeoKLAR dank fortschrittlicher KI und Deep Learning bei Demosaicing, Rauschminderung und Bildanalyse. Es liefert schneller noch bessere Ergebnisse mit feineren Details bei gleichbleibend hochwertiger Rauschminderung und nutzt dafür die volle Leistung Ihrer Grafikkarte.</translation>
    </message>
    <message>
        <source>Which option should I choose?</source>
        <translation>Welche Option soll ich wählen?</translation>
    </message>
    <message>
        <source>The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and NeoKLAR QM2s lies in the denoising method used:</source>
        <translation>Norv, KLAR, NeoKLAR, NeoKLAR QM und NeoKLAR QM2s unterscheiden sich in der Methode der Rauschminderung:</translation>
    </message>
</context>
<context>
    <name>UiFileViewContainer</name>
    <message>
        <source>Fit zoom</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>100% zoom</source>
        <translation>Zoom 100 %</translation>
    </message>
</context>
<context>
    <name>WarningWidget</name>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started to show this page. To see it, copy its address into a web browser:</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um diese Seite anzuzeigen. Um sie zu sehen, kopieren Sie ihre Adresse in einen Webbrowser:</translation>
    </message>
</context>
<context>
    <name>WebViewOnboardingDialog</name>
    <message>
        <source>Every time</source>
        <translation>Jedes Mal</translation>
    </message>
    <message>
        <source>Once a week</source>
        <translation>Einmal pro Woche</translation>
    </message>
    <message>
        <source>For updates only</source>
        <translation>Nur bei Updates</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Show on startup:</source>
        <translation>Beim Start anzeigen:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>XTransImagesMessageBox</name>
    <message>
        <source>%1 of %2 images will be processed using %3 RAW&lt;br&gt;processing method</source>
        <translation>%1 von %2 Bildern werden mit der&lt;br&gt;RAW-Methode %3 verarbeitet</translation>
    </message>
    <message>
        <source>Fuji camera’s RAW files are currently not supported by&lt;br&gt;%1 RAW processing methods.</source>
        <translation>RAW-Dateien von Fuji-Kameras werden von&lt;br&gt;%1 derzeit nicht unterstützt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ZoomComboBox</name>
    <message>
        <source>Select zoom factor from the list</source>
        <translation>Zoomstufe aus der Liste wählen</translation>
    </message>
</context>
<context>
    <name>tiffQualityToString</name>
    <message>
        <source>8-Bit</source>
        <translation>8 Bit</translation>
    </message>
    <message>
        <source>8-Bit Compressed</source>
        <translation>8 Bit komprimiert</translation>
    </message>
    <message>
        <source>16-Bit</source>
        <translation>16 Bit</translation>
    </message>
    <message>
        <source>16-Bit Compressed</source>
        <translation>16 Bit komprimiert</translation>
    </message>
</context>
<context>
    <name>uiOrbilineUpdateDialog</name>
    <message>
        <source>New update available</source>
        <translation>Neues Update verfügbar</translation>
    </message>
    <message>
        <source>An update is available for %1</source>
        <translation>Für %1 ist ein Update verfügbar</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
</TS>
