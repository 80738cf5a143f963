<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>ARVO_Brisav4::CMessageBox</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copier l&apos;adresse</translation>
    </message>
</context>
<context>
    <name>AbstractAppUpdateService</name>
    <message>
        <source>No update server is set up.</source>
        <translation>Aucun serveur de mise à jour n’est configuré.</translation>
    </message>
    <message>
        <source>The update server&apos;s answer could not be read.</source>
        <translation>La réponse du serveur de mise à jour est illisible.</translation>
    </message>
</context>
<context>
    <name>ActionRequiredMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Ne plus afficher</translation>
    </message>
</context>
<context>
    <name>AddingFilesErrorMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>Désolé&#xa0;!</translation>
    </message>
    <message>
        <source>%1 of %2 image(s) could not be imported.</source>
        <translation>Impossible d’importer %1 image(s) sur %2.</translation>
    </message>
    <message>
        <source>These images are either not supported or already processed in %1, or the files might be corrupted</source>
        <translation>Ces images ne sont pas prises en charge, ont déjà été traitées dans %1 ou sont peut-être endommagées</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have no permission to read these files.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation de lire ces fichiers.</translation>
    </message>
    <message>
        <source>You have no permission to read %1.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation de lire %1.</translation>
    </message>
    <message>
        <source>The names of these files are not UTF-8: rename them to import them.</source>
        <translation>Les noms de ces fichiers ne sont pas en UTF-8 : renommez-les pour les importer.</translation>
    </message>
    <message>
        <source>The names of %1 are not UTF-8: rename them to import them.</source>
        <translation>Les noms de %1 ne sont pas en UTF-8 : renommez-les pour les importer.</translation>
    </message>
</context>
<context>
    <name>BottomToolBar</name>
    <message>
        <source>Process with Preview</source>
        <translation>Traiter avec aperçu</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Traiter</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>Optimisation</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>Optimisées</translation>
    </message>
    <message>
        <source>Hide Queue</source>
        <translation>Masquer la file</translation>
    </message>
    <message>
        <source>Show Queue</source>
        <translation>Afficher la file</translation>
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
        <translation>64 bits</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>An external drive or SD card with photos was detected.
Do you want to open it in %1?</source>
        <translation>Un disque externe ou une carte SD contenant des photos a été détecté.
Voulez-vous l’ouvrir dans %1&#xa0;?</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Quitter %1</translation>
    </message>
</context>
<context>
    <name>CArvoImageWrapper</name>
    <message>
        <source>This image cannot be processed since it was taken with a camera that is not supported by this version of %1.</source>
        <translation>Cette image ne peut pas être traitée, car elle provient d’un boîtier non pris en charge par cette version de %1.</translation>
    </message>
</context>
<context>
    <name>CAuxiliaryProgressProcessingDialog</name>
    <message>
        <source>Processing</source>
        <translation>Traitement</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Traitées</translation>
    </message>
</context>
<context>
    <name>CBaseAuxiliaryApplication</name>
    <message>
        <source>%1 is currently busy processing images. You may import a new images after the current process is finished.</source>
        <translation>%1 est en train de traiter des images. Vous pourrez en importer d’autres à la fin du traitement en cours.</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>Désolé&#xa0;!</translation>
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
        <translation>Aucun de ces choix (pas de correction)</translation>
    </message>
    <message>
        <source>Please wait a moment, the modules are downloading...</source>
        <translation>Veuillez patienter, téléchargement des modules...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Pas de connexion Internet</translation>
    </message>
    <message>
        <source>The download failed because the file cannot be written on disk.</source>
        <translation>Échec du téléchargement&#xa0;: écriture sur le disque impossible.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>CCafItem</name>
    <message>
        <source>Waiting...</source>
        <translation>En attente...</translation>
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
        <translation>Veuillez sélectionner les fichiers à supprimer</translation>
    </message>
    <message>
        <source>Delete selected files</source>
        <translation>Supprimer les fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Select files to delete</source>
        <translation>Sélectionnez les fichiers à supprimer</translation>
    </message>
</context>
<context>
    <name>CEDevice</name>
    <message>
        <source>Auto selection</source>
        <translation>Sélection automatique</translation>
    </message>
    <message>
        <source>Use CPU Only</source>
        <translation>Processeur uniquement</translation>
    </message>
</context>
<context>
    <name>CFileDataContextMenu</name>
    <message>
        <source>Process file(s)</source>
        <translation>Traiter le(s) fichier(s)</translation>
    </message>
    <message>
        <source>Compare processing results</source>
        <translation>Comparer les résultats</translation>
    </message>
    <message>
        <source>Export to application</source>
        <translation>Exporter vers une application</translation>
    </message>
    <message>
        <source>Export %1 photo(s) to application</source>
        <translation>Exporter %1 photo(s) vers une application</translation>
    </message>
    <message>
        <source>Display in Explorer</source>
        <translation>Afficher dans l’explorateur</translation>
    </message>
    <message>
        <source>Display %1 in Explorer</source>
        <translation>Afficher %1 dans l’explorateur</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Retirer la photo</translation>
    </message>
    <message>
        <source>Remove %1 photo(s)</source>
        <translation>Retirer %1 photo(s)</translation>
    </message>
    <message>
        <source>Rename Original RAW file(s)</source>
        <translation>Renommer les RAW d’origine</translation>
    </message>
</context>
<context>
    <name>CFileDataModelDelegate</name>
    <message>
        <source>Processed</source>
        <translation>Traitée</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Agrandir</translation>
    </message>
</context>
<context>
    <name>CFilePreviewWidget</name>
    <message>
        <source>Preview is unavailable for current image...</source>
        <translation>Aperçu indisponible pour cette image...</translation>
    </message>
</context>
<context>
    <name>CFilmStripWidget</name>
    <message>
        <source>Copy all settings</source>
        <translation>Copier tous les réglages</translation>
    </message>
    <message>
        <source>Paste all settings</source>
        <translation>Coller tous les réglages</translation>
    </message>
</context>
<context>
    <name>CImageSaveErrorPopup</name>
    <message>
        <source>%1 images couldn&apos;t be saved as </source>
        <translation>%1 images n’ont pas pu être enregistrées&#xa0;: </translation>
    </message>
    <message>
        <source>1 image couldn&apos;t be processed as </source>
        <translation>1 image n’a pas pu être traitée&#xa0;: </translation>
    </message>
</context>
<context>
    <name>CImportButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to process</source>
        <translation>Veuillez sélectionner les fichiers à traiter</translation>
    </message>
    <message>
        <source>Select files to process</source>
        <translation>Sélectionnez les fichiers à traiter</translation>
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
        <translation>Exporter avec les RAW d’origine</translation>
    </message>
</context>
<context>
    <name>CImportConfigFileRenaming</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>File Renaming</source>
        <translation>Renommage</translation>
    </message>
    <message>
        <source>File renaming</source>
        <translation>Renommer les fichiers</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>File Name Preview:</source>
        <translation>Aperçu du nom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>CImportConfigOpticalCorrections</name>
    <message>
        <source>Optical Corrections</source>
        <translation>Corrections optiques</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Problème détecté avec les modules optiques&#xa0;:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;cliquez ici pour le résoudre.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lens Softness compensation</source>
        <translation>Netteté de l’objectif</translation>
    </message>
    <message>
        <source>Vignetting</source>
        <translation>Vignetage</translation>
    </message>
    <message>
        <source>Chromatic aberration</source>
        <translation>Aberration chromatique</translation>
    </message>
    <message>
        <source>Lens distortion</source>
        <translation>Distorsion</translation>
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
        <translation>8 bits compressé</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Format de sortie</translation>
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
        <translation>Espace requis&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CLRApplication</name>
    <message>
        <source>Done!</source>
        <translation>Terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Thank you for using %1 plug-in!</source>
        <translation>Merci d’utiliser le plug-in %1&#xa0;!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>An error occurred while launching %1 plug-in.</source>
        <translation>Une erreur est survenue au lancement du plug-in %1.</translation>
    </message>
</context>
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1036</translation>
    </message>
</context>
<context>
    <name>CLocalDriveController</name>
    <message>
        <source>Add photos</source>
        <translation>Ajouter des photos</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>Adding files</source>
        <translation>Ajout des fichiers</translation>
    </message>
</context>
<context>
    <name>CLocalDriveView</name>
    <message>
        <source>No image meets your filtering criteria</source>
        <translation>Aucune image ne correspond à vos filtres</translation>
    </message>
    <message>
        <source>Add RAW files to Lightbox</source>
        <translation>Ajouter des fichiers RAW</translation>
    </message>
    <message>
        <source>You can also drag &amp; drop
images directly here</source>
        <translation>Vous pouvez aussi glisser-déposer
des images ici</translation>
    </message>
    <message>
        <source>New to %1?</source>
        <translation>Vous découvrez %1&#xa0;?</translation>
    </message>
    <message>
        <source>Click here to download sample files</source>
        <translation>Téléchargez ici des fichiers d’exemple</translation>
    </message>
</context>
<context>
    <name>CNativeDialogs</name>
    <message>
        <source>Image Files</source>
        <translation>Fichiers image</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom du fichier</translation>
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
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>NeoKLAR acceleration</source>
        <translation>Accélération NeoKLAR</translation>
    </message>
    <message>
        <source>Changing this setting requires %1 to be restarted.
Selecting partially supported GPUs (identified with *) might result in stuttering and/or errors. Unsupported GPUs are automatically disabled.</source>
        <translation>Modifier ce réglage nécessite de redémarrer %1.
Les GPU partiellement pris en charge (signalés par *) peuvent provoquer des saccades ou des erreurs. Les GPU non pris en charge sont désactivés automatiquement.</translation>
    </message>
    <message>
        <source>Processing Technologies</source>
        <translation>Technologies de traitement</translation>
    </message>
    <message>
        <source>Show legacy processing methods (Norvane and Klar)</source>
        <translation>Afficher les anciennes méthodes (Norvane et Klar)</translation>
    </message>
    <message>
        <source>Arvo Brisa Widget</source>
        <translation>Widget Arvo Brisa</translation>
    </message>
    <message>
        <source>Automatically show when an external drive/SD card is detected</source>
        <translation>Afficher à la détection d’un disque externe ou d’une carte SD</translation>
    </message>
    <message>
        <source>Processing Preview</source>
        <translation>Aperçu du traitement</translation>
    </message>
    <message>
        <source>Enable automatic preview calculation</source>
        <translation>Calculer l’aperçu automatiquement</translation>
    </message>
    <message>
        <source>I agree to participate in the &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;product improvement program&lt;/span&gt;&lt;/a&gt;</source>
        <translation>J’accepte de participer au &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;programme d’amélioration du produit&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Preferences could not be saved.</source>
        <translation>Impossible d’enregistrer les préférences.</translation>
    </message>
</context>
<context>
    <name>CPresetApplication</name>
    <message>
        <source>Processing failed to launch.</source>
        <translation>Impossible de lancer le traitement.</translation>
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
        <translation>Vos images ont été traitées et exportées vers %1</translation>
    </message>
    <message>
        <source>What do you want to do next?</source>
        <translation>Que voulez-vous faire ensuite&#xa0;?</translation>
    </message>
    <message>
        <source>Processing done!</source>
        <translation>Traitement terminé&#xa0;!</translation>
    </message>
    <message>
        <source>Export to ...</source>
        <translation>Exporter vers...</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>Voir les résultats</translation>
    </message>
    <message>
        <source>Go to Explorer</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>To browse more comfortably your optimised pictures, you can &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;hide the unprocessed pictures&lt;/span&gt; using the filters available in the command bar.</source>
        <translation>Pour parcourir plus facilement vos images optimisées, vous pouvez &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;masquer les images non traitées&lt;/span&gt; avec les filtres de la barre de commandes.</translation>
    </message>
    <message>
        <source>Photos written before the processing was cancelled: %1 of %2.</source>
        <translation>Photos écrites avant l&apos;annulation du traitement : %1 sur %2.</translation>
    </message>
    <message>
        <source>Photos of which not every format was written before the cancel: %1.</source>
        <translation>Photos dont tous les formats n&apos;ont pas été écrits avant l&apos;annulation : %1.</translation>
    </message>
    <message>
        <source>Photos written: %1 of %2.</source>
        <translation>Photos écrites : %1 sur %2.</translation>
    </message>
    <message>
        <source>Photos that could not be written: %1. The error link at the bottom of the window tells what went wrong.</source>
        <translation>Photos qui n&apos;ont pas pu être écrites : %1. Le lien d&apos;erreur en bas de la fenêtre indique ce qui s&apos;est mal passé.</translation>
    </message>
    <message>
        <source>Those written have been exported to %1.</source>
        <translation>Celles qui ont été écrites ont été exportées vers %1.</translation>
    </message>
    <message>
        <source>Processing cancelled</source>
        <translation>Traitement annulé</translation>
    </message>
    <message>
        <source>Processing done with errors</source>
        <translation>Traitement terminé avec des erreurs</translation>
    </message>
    <message>
        <source>%1 could not be started, so no photo was handed over to it.</source>
        <translation>%1 n'a pas pu être lancé : aucune photo ne lui a été transmise.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they have been deleted, moved or replaced, or have left the lightbox.</source>
        <translation>Les résultats de ce traitement ne peuvent pas être affichés : ils ont été supprimés, déplacés ou remplacés, ou ont quitté la table lumineuse.</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they are no longer where they were written.</source>
        <translation>Les résultats de ce traitement ne peuvent pas être affichés : ils ne sont plus là où ils ont été écrits.</translation>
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
        <translation>Écriture impossible</translation>
    </message>
    <message>
        <source>Cannot write to current location.</source>
        <translation>Impossible d’écrire à cet emplacement.</translation>
    </message>
    <message>
        <source>Unprocessed</source>
        <translation>Non traitées</translation>
    </message>
    <message>
        <source>Awaiting processing</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Traitées</translation>
    </message>
    <message>
        <source>You&apos;re importing a picture that &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;will not be visible&lt;/span&gt; due to the filter applied to the gallery.&lt;br&gt;You can edit this filters in the command bar</source>
        <translation>Vous importez une image qui &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;ne sera pas visible&lt;/span&gt; en raison du filtre appliqué à la galerie.&lt;br&gt;Vous pouvez modifier les filtres dans la barre de commandes</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Are you sure you want to proceed? This action cannot be undone.</source>
        <translation>Voulez-vous vraiment continuer&#xa0;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Install plug-in for Adobe Lightroom Classic</source>
        <translation>Installer le plug-in pour Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>Show Adobe Lightroom Classic dialog</source>
        <translation>Afficher le dialogue Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>Add photos to Lightbox</source>
        <translation>Ajouter des photos à la table lumineuse</translation>
    </message>
    <message>
        <source>Add all photos from folder</source>
        <translation>Ajouter toutes les photos d’un dossier</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Modules optiques Arvo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>%1 Online User Guide</source>
        <translation>Guide en ligne de %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Supported Cameras &amp;&amp; Lenses</source>
        <translation>Boîtiers et objectifs pris en charge</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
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
        <translation>Vider la table lumineuse</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>You are currently processing images. Do you really want to quit and stop the current processing?</source>
        <translation>Des images sont en cours de traitement. Voulez-vous vraiment quitter et arrêter le traitement&#xa0;?</translation>
    </message>
    <message>
        <source>Select photo(s) in your Lightbox to create a Batch to process</source>
        <translation>Sélectionnez des photos sur la table lumineuse pour créer un lot</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>Sélection&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindowAbstract</name>
    <message>
        <source>Exit full screen mode</source>
        <translation>Quitter le mode plein écran</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
</context>
<context>
    <name>CRemainingTimer</name>
    <message>
        <source>About 1 second remaining</source>
        <translation>Encore environ 1 seconde</translation>
    </message>
    <message>
        <source>About %1 seconds remaining</source>
        <translation>Encore environ %1 secondes</translation>
    </message>
    <message>
        <source>About 1 minute remaining</source>
        <translation>Encore environ 1 minute</translation>
    </message>
    <message>
        <source>About %1 minutes remaining</source>
        <translation>Encore environ %1 minutes</translation>
    </message>
    <message>
        <source>About 1 hour remaining</source>
        <translation>Encore environ 1 heure</translation>
    </message>
    <message>
        <source>Less than %1 hours remaining</source>
        <translation>Encore moins de %1 heures</translation>
    </message>
    <message>
        <source>About %1 hours remaining</source>
        <translation>Encore environ %1 heures</translation>
    </message>
</context>
<context>
    <name>CRemovePhotosDialog</name>
    <message>
        <source>Remove %1 photo</source>
        <translation>Retirer %1 photo</translation>
    </message>
    <message>
        <source>Remove %1 photos</source>
        <translation>Retirer %1 photos</translation>
    </message>
</context>
<context>
    <name>CSelectButtonPopupAlerterAction</name>
    <message>
        <source>Unselect all thumbnails</source>
        <translation>Désélectionner toutes les vignettes</translation>
    </message>
    <message>
        <source>Select all thumbnails (%1)</source>
        <translation>Sélectionner toutes les vignettes (%1)</translation>
    </message>
</context>
<context>
    <name>CViewInFinderButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to reveal in Explorer</source>
        <translation>Veuillez sélectionner les fichiers à afficher dans l’explorateur</translation>
    </message>
    <message>
        <source>Select files to reveal in Explorer</source>
        <translation>Sélectionnez les fichiers à afficher dans l’explorateur</translation>
    </message>
    <message>
        <source>Display selected files in Explorer</source>
        <translation>Afficher les fichiers sélectionnés dans l’explorateur</translation>
    </message>
</context>
<context>
    <name>CafDialog</name>
    <message>
        <source>Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.
Note that sometimes multiple modules will be applicable to some of your images.
Please select, download and save the one that correspond to your gear.</source>
        <translation>Les modules optiques Arvo permettent d’appliquer les corrections optiques propres à votre matériel.
Plusieurs modules peuvent parfois convenir à certaines images.
Sélectionnez, téléchargez et enregistrez celui qui correspond à votre matériel.</translation>
    </message>
    <message>
        <source>Arvo Optical Module selection</source>
        <translation>Choix des modules optiques Arvo</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Modules optiques Arvo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>Impossible de télécharger le module</translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Téléchargé</translation>
    </message>
    <message>
        <source>To be downloaded</source>
        <translation>À télécharger</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Pas de connexion Internet</translation>
    </message>
</context>
<context>
    <name>CafListWidget</name>
    <message>
        <source>Choose the equipment used to take %1 pictures like </source>
        <translation>Choisissez le matériel utilisé pour %1 photos comme </translation>
    </message>
    <message>
        <source>Choose the equipment used to take </source>
        <translation>Choisissez le matériel utilisé pour </translation>
    </message>
</context>
<context>
    <name>CircularProgressWidget</name>
    <message>
        <source>In pause</source>
        <translation>En pause</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>At the root level</source>
        <translation>À la racine</translation>
    </message>
    <message>
        <source>Current collection</source>
        <translation>Collection actuelle</translation>
    </message>
    <message>
        <source>Lightroom Collection Import</source>
        <translation>Import dans une collection Lightroom</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Put inside a Collection</source>
        <translation>Placer dans une collection</translation>
    </message>
    <message>
        <source>New Collection name</source>
        <translation>Nom de la nouvelle collection</translation>
    </message>
    <message>
        <source>Please enter a collection name</source>
        <translation>Saisissez un nom de collection</translation>
    </message>
</context>
<context>
    <name>DaemonMessageBox</name>
    <message>
        <source>Remember my choice</source>
        <translation>Mémoriser mon choix</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
</context>
<context>
    <name>DaemonWidget</name>
    <message>
        <source>No ongoing process.</source>
        <translation>Aucun traitement en cours.</translation>
    </message>
    <message>
        <source>Processing failed.</source>
        <translation>Échec du traitement.</translation>
    </message>
    <message>
        <source>More details in the application.</source>
        <translation>Détails dans l’application.</translation>
    </message>
    <message>
        <source>%1 images processed</source>
        <translation>%1 image(s) traitée(s)</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>Terminé le %1</translation>
    </message>
    <message>
        <source>%1 images pending to process…</source>
        <translation>%1 image(s) en attente…</translation>
    </message>
    <message>
        <source>%1 images to process…</source>
        <translation>%1 image(s) à traiter…</translation>
    </message>
    <message>
        <source>%1 images done</source>
        <translation>%1 terminée(s)</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 erreur(s)</translation>
    </message>
    <message>
        <source>Cancelled on %1</source>
        <translation>Annulé le %1</translation>
    </message>
</context>
<context>
    <name>DestinationWidget</name>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Original image(s) folder</source>
        <translation>Dossier des originaux</translation>
    </message>
    <message>
        <source>in Subfolder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>Autre dossier</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
</context>
<context>
    <name>DoneWidget</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>EditRenamingPresetWindow</name>
    <message>
        <source>Filename preview</source>
        <translation>Aperçu du nom</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advanced batch rename</source>
        <translation>Renommage par lot avancé</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Composition</source>
        <translation>Composition</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Manage preset</source>
        <translation>Gérer le préréglage</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Date and counter</source>
        <translation>Date et compteur</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>Métadonnées</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Actuel&#xa0;:</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>Nouveau&#xa0;:</translation>
    </message>
    <message>
        <source>Save current settings as new preset</source>
        <translation>Enregistrer comme nouveau préréglage</translation>
    </message>
    <message>
        <source>Restore default preset settings</source>
        <translation>Rétablir les préréglages par défaut</translation>
    </message>
    <message>
        <source>Update current</source>
        <translation>Mettre à jour le préréglage</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>What went wrong?</source>
        <translation>Que s’est-il passé&#xa0;?</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Pourquoi le traitement est-il si long&#xa0;?</translation>
    </message>
    <message>
        <source>You chose the &quot;KLAR&quot; option to process some of your photos.</source>
        <translation>Vous avez choisi l’option «&#xa0;KLAR&#xa0;» pour traiter certaines de vos photos.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive KLAR noise reduction, which performs an in-depth analysis of your photos to give you the very best image quality, especially in low light situations.</source>
        <translation>Cette option utilise la réduction du bruit KLAR, exclusive à Arvo, qui analyse vos photos en profondeur pour offrir la meilleure qualité d’image, surtout en basse lumière.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Pourquoi le traitement est-il si long&#xa0;?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR&quot; option to process some of your photos.</source>
        <translation>Vous avez choisi l’option «&#xa0;NeoKLAR&#xa0;» pour traiter certaines de vos photos.</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive NeoKLAR demosaicing and denoising, which uses brand-new deep learning technology.</source>
        <translation>Cette option utilise le dématriçage et la réduction du bruit NeoKLAR, exclusifs à Arvo et fondés sur une toute nouvelle technologie d’apprentissage profond.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Pourquoi le traitement est-il si long&#xa0;?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM&quot; option to process some of your photos.</source>
        <translation>Vous avez choisi l’option «&#xa0;NeoKLAR QM&#xa0;» pour traiter certaines de vos photos.</translation>
    </message>
    <message>
        <source>NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. Its effect can be previewed only in the magnifier, and it increases the processing time significantly, depending on your configuration.</source>
        <translation>NeoKLAR QM&#xa0;: version plus puissante de NeoKLAR, qui restitue davantage de détails. Son effet ne peut être prévisualisé que dans la loupe et, selon votre configuration, le traitement est nettement plus long.</translation>
    </message>
    <message>
        <source>More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in the magnifier and significantly increases the processing time, depending on your configuration.</source>
        <translation>est une version plus puissante de NeoKLAR, qui restitue davantage de détails. Son effet ne peut être prévisualisé que dans la loupe et, selon votre configuration, le traitement est nettement plus long.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM2s</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Pourquoi le traitement est-il si long&#xa0;?</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM2s&quot; option to process some of your photos.</source>
        <translation>Vous avez choisi l’option «&#xa0;NeoKLAR QM2s&#xa0;» pour traiter certaines de vos photos.</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster results with finer details, while keeping the high-quality noise reduction that your photos deserve. It makes full use of your graphics card to accelerate the enhancement of your images, from the first to the last.</source>
        <translation>NeoKLAR QM2s surpasse NeoKLAR grâce à une IA avancée et à l’apprentissage profond pour le dématriçage, le traitement du bruit et l’analyse. Il restitue plus vite des détails plus fins, avec la réduction du bruit de qualité que méritent vos photos. Il exploite pleinement votre carte graphique pour accélérer l’optimisation de vos images, de la première à la dernière.</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNorv</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>Pourquoi le traitement est-il si long&#xa0;?</translation>
    </message>
    <message>
        <source>You chose the &quot;Norv&quot; option to process some of your photos.</source>
        <translation>Vous avez choisi l’option «&#xa0;Norv&#xa0;» pour traiter certaines de vos photos.</translation>
    </message>
    <message>
        <source>This option is fast and still gives top image quality.</source>
        <translation>Cette option est rapide tout en offrant une excellente qualité d’image.</translation>
    </message>
</context>
<context>
    <name>ExportToApplication</name>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Application files</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>Select software</source>
        <translation>Choisir un logiciel</translation>
    </message>
</context>
<context>
    <name>ExportToApplicationDlg</name>
    <message>
        <source>Export to application</source>
        <translation>Exporter vers une application</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Export &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photos&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Exporter &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photo(s)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export original RAW file(s) too</source>
        <translation>Exporter aussi les RAW d’origine</translation>
    </message>
    <message>
        <source>Some of the RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Certains fichiers RAW sélectionnés n’ont pas été traités. Ils seront exportés tels quels.</translation>
    </message>
    <message>
        <source>The RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>Les fichiers RAW sélectionnés n’ont pas été traités. Ils seront exportés tels quels.</translation>
    </message>
    <message>
        <source>Export to...</source>
        <translation>Exporter vers...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
</context>
<context>
    <name>FilePreviewContainer</name>
    <message>
        <source>Selected</source>
        <translation>Sélectionnée</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>Non sélectionnée</translation>
    </message>
    <message>
        <source>Scroll on photo to Zoom-In or Zoom-Out</source>
        <translation>Faites défiler sur la photo pour zoomer</translation>
    </message>
    <message>
        <source>Split view is only available for processed images</source>
        <translation>La vue partagée est réservée aux images traitées</translation>
    </message>
    <message>
        <source>Toggle view is only available for processed images</source>
        <translation>La vue alternée est réservée aux images traitées</translation>
    </message>
    <message>
        <source>Before/after processing split view</source>
        <translation>Vue partagée avant/après</translation>
    </message>
    <message>
        <source>Exit split view to access toggle view</source>
        <translation>Quittez la vue partagée pour accéder à la vue alternée</translation>
    </message>
    <message>
        <source>Before/after toggle view</source>
        <translation>Vue alternée avant/après</translation>
    </message>
    <message>
        <source>Original RAW</source>
        <translation>RAW d’origine</translation>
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
        <translation>Ne plus afficher</translation>
    </message>
</context>
<context>
    <name>FullViewWidget</name>
    <message>
        <source>Full view</source>
        <translation>Vue complète</translation>
    </message>
</context>
<context>
    <name>LightroomPluginInstaller</name>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;is successfully installed!</source>
        <translation>Le plug-in %1 pour Adobe Lightroom Classic&lt;br&gt;est installé&#xa0;!</translation>
    </message>
    <message>
        <source>You can now initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Vous pouvez désormais traiter vos RAW&lt;br&gt;directement depuis Adobe Lightroom Classic.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;failed to install</source>
        <translation>Échec de l’installation du plug-in %1&lt;br&gt;pour Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Please contact our &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;support team&lt;/a&gt; for further&lt;br&gt;assistance.&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Pour obtenir de l’aide, contactez notre&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;équipe d’assistance&lt;/a&gt;.&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install %1 plug-in for Adobe Lightroom&lt;br&gt;Classic</source>
        <translation>Installer le plug-in %1 pour&lt;br&gt;Adobe Lightroom Classic</translation>
    </message>
    <message>
        <source>It will allow you to initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Il vous permettra de traiter vos RAW&lt;br&gt;directement depuis Adobe Lightroom Classic.</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>MetaDataWidget</name>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
</context>
<context>
    <name>NamingBehaviorDialog</name>
    <message>
        <source>&quot;%1&quot; already exists. Do you wish to overwrite the existing file or use unique name?</source>
        <translation>«&#xa0;%1&#xa0;» existe déjà. Voulez-vous écraser le fichier existant ou utiliser un nom unique&#xa0;?</translation>
    </message>
    <message>
        <source>%1 files with the same names already exist. Do you wish to overwrite the existing files or use unique names?</source>
        <translation>%1 fichiers du même nom existent déjà. Voulez-vous les écraser ou utiliser des noms uniques&#xa0;?</translation>
    </message>
    <message>
        <source>Use unique name</source>
        <translation>Nom unique</translation>
    </message>
    <message>
        <source>Use unique names</source>
        <translation>Noms uniques</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Écraser</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsAutoCrop</name>
    <message>
        <source>Image cropped to original ratio</source>
        <translation>Recadrage au ratio d’origine</translation>
    </message>
    <message>
        <source>Maximum rectangle</source>
        <translation>Rectangle maximal</translation>
    </message>
    <message>
        <source>Complete image area</source>
        <translation>Image entière</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsLensSoftness</name>
    <message>
        <source>Soft</source>
        <translation>Douce</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Très forte</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateDialog</name>
    <message>
        <source>Skip this update</source>
        <translation>Ignorer cette version</translation>
    </message>
    <message>
        <source>The release notes of this update cannot be shown.</source>
        <translation>Les notes de cette version ne peuvent pas être affichées.</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateReply</name>
    <message>
        <source>Your version of %1
is up to date</source>
        <translation>Votre version de %1
est à jour</translation>
    </message>
    <message>
        <source>All good!</source>
        <translation>Tout va bien&#xa0;!</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>Désolé&#xa0;!</translation>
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
        <translation>Réglages du traitement</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Dossier d’origine</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>Ajouter à la file</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Traiter maintenant</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Corrections</source>
        <translation>Corrections</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising:</source>
        <translation>Traitement RAW et débruitage&#xa0;:</translation>
    </message>
    <message>
        <source>Optical Corrections:</source>
        <translation>Corrections optiques&#xa0;:</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>Problème détecté avec les modules optiques&#xa0;:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;cliquez ici pour le résoudre.&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Advanced Settings:</source>
        <translation>Réglages avancés&#xa0;:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination&#xa0;:</translation>
    </message>
    <message>
        <source>File Renaming:</source>
        <translation>Renommage&#xa0;:</translation>
    </message>
    <message>
        <source>Export to application:</source>
        <translation>Export vers une application&#xa0;:</translation>
    </message>
    <message>
        <source>Lightroom Collection Import:</source>
        <translation>Import dans une collection Lightroom&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ProcessingGroup</name>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Force details</source>
        <translation>Forcer les détails</translation>
    </message>
    <message>
        <source>Chrominance</source>
        <translation>Chrominance</translation>
    </message>
    <message>
        <source>Low freq.</source>
        <translation>Basses fréq.</translation>
    </message>
    <message>
        <source>Dead pixels</source>
        <translation>Pixels morts</translation>
    </message>
    <message>
        <source>Maze</source>
        <translation>Labyrinthe</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising</source>
        <translation>Traitement RAW et débruitage</translation>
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
        <translation>NeoKLAR QM2s ne prend pas encore en charge les RAW X-Trans&#xa0;; NeoKLAR QM sera appliqué à la place</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Estimated processing time:</source>
        <translation>Durée estimée&#xa0;:</translation>
    </message>
    <message>
        <source>An estimation time will be available here after analysing the results of this first processing</source>
        <translation>La durée estimée s’affichera ici après ce premier traitement</translation>
    </message>
    <message>
        <source>The processing time is going to exceed 120 minutes. To reduce processing time please change the method or select less picture</source>
        <translation>Le traitement dépassera 120 minutes. Pour le raccourcir, changez de méthode ou sélectionnez moins d’images</translation>
    </message>
</context>
<context>
    <name>ProcessingPreview</name>
    <message>
        <source>Auto update preview</source>
        <translation>Aperçu automatique</translation>
    </message>
    <message>
        <source>Enable Auto Preview mode to automatically update your preview as you adjust parameters.
Activate this option now or later in the application preferences.</source>
        <translation>L’aperçu automatique se met à jour à chaque changement de réglage.
Activez-le maintenant ou plus tard dans les préférences.</translation>
    </message>
    <message>
        <source>Lumivo Preview (only for JPEG)</source>
        <translation>Aperçu Lumivo (JPEG uniquement)</translation>
    </message>
    <message>
        <source>Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of your image, and adjust the settings according to your needs.
Note: Lumivo can only be applied to JPEG output</source>
        <translation>Activez l’aperçu Lumivo pour voir comment il équilibre l’exposition de l’image, puis ajustez les réglages.
Remarque&#xa0;: Lumivo ne s’applique qu’à la sortie JPEG</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>Ajouter à la file</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>Traiter maintenant</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewBottomBar</name>
    <message>
        <source>Update</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>Sélection&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>● Preview not updated</source>
        <translation>● Aperçu non actualisé</translation>
    </message>
    <message>
        <source>● Preview updated</source>
        <translation>● Aperçu à jour</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewWidget</name>
    <message>
        <source>Original RAW</source>
        <translation>RAW d’origine</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueContextMenu</name>
    <message>
        <source>Process next</source>
        <translation>Traiter ensuite</translation>
    </message>
    <message>
        <source>Process Last (end of queue)</source>
        <translation>Traiter en dernier (fin de la file)</translation>
    </message>
    <message>
        <source>Remove from Queue</source>
        <translation>Retirer de la file</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Show in Explorer</source>
        <translation>Afficher dans l’explorateur</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemDelegate</name>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>images</source>
        <translation>images</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (currently processing %4/%2)</source>
        <translation>Lot %1 – %2 %3 (en cours&#xa0;: %4/%2)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (pending process)</source>
        <translation>Lot %1 – %2 %3 (en attente)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processed %2/%2)</source>
        <translation>Lot %1 – %2 %3 (traité&#xa0;: %2/%2)</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processing paused %4/%2)</source>
        <translation>Lot %1 – %2 %3 (suspendu&#xa0;: %4/%2)</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTip</name>
    <message>
        <source>Processing settings for Batch #%1</source>
        <translation>Réglages du lot %1</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTipGenerator</name>
    <message>
        <source>RAW processing:</source>
        <translation>Traitement RAW&#xa0;:</translation>
    </message>
    <message>
        <source>Lens Softness compensation ON:</source>
        <translation>Netteté de l’objectif activée&#xa0;:</translation>
    </message>
    <message>
        <source>Lens Softness compensation OFF</source>
        <translation>Netteté de l’objectif désactivée</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections ON:</source>
        <translation>Corrections optiques Arvo activées&#xa0;:</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections OFF</source>
        <translation>Corrections optiques Arvo désactivées</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>Recadrage&#xa0;:</translation>
    </message>
    <message>
        <source>Output Format(s):</source>
        <translation>Format(s) de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Lumivo ON:</source>
        <translation>Lumivo activé&#xa0;:</translation>
    </message>
    <message>
        <source>Lumivo OFF</source>
        <translation>Lumivo désactivé</translation>
    </message>
    <message>
        <source>Destination Folder:</source>
        <translation>Dossier de destination&#xa0;:</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>Dossier d’origine</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>File Renaming ON:</source>
        <translation>Renommage activé&#xa0;:</translation>
    </message>
    <message>
        <source>File Renaming OFF</source>
        <translation>Renommage désactivé</translation>
    </message>
    <message>
        <source>Export after processing:</source>
        <translation>Export après traitement&#xa0;:</translation>
    </message>
    <message>
        <source>Export after processing OFF</source>
        <translation>Export après traitement désactivé</translation>
    </message>
</context>
<context>
    <name>ProgressControls</name>
    <message>
        <source>Pause processing</source>
        <translation>Suspendre le traitement</translation>
    </message>
    <message>
        <source>Continue processing</source>
        <translation>Reprendre le traitement</translation>
    </message>
    <message>
        <source>Cancel all Batches</source>
        <translation>Annuler tous les lots</translation>
    </message>
</context>
<context>
    <name>ProgressErrorCounter</name>
    <message>
        <source>Show %1 error</source>
        <translation>Voir %1 erreur</translation>
    </message>
    <message>
        <source>Show %1 errors</source>
        <translation>Voir %1 erreurs</translation>
    </message>
</context>
<context>
    <name>ProgressPainter</name>
    <message>
        <source>Processing</source>
        <translation>Traitement</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessBase</name>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1&#xa0;: %2 sur %3</translation>
    </message>
    <message>
        <source>Processing paused</source>
        <translation>Traitement suspendu</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>Ouvrir le dossier de destination</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>Destination&#xa0;: </translation>
    </message>
    <message>
        <source>Multiple paths</source>
        <translation>Plusieurs dossiers</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait until all files are processed</source>
        <translation>Veuillez attendre la fin du traitement de tous les fichiers</translation>
    </message>
    <message>
        <source>Wait until all files are processed</source>
        <translation>Attendez la fin du traitement de tous les fichiers</translation>
    </message>
    <message>
        <source>Don&apos;t export after processing</source>
        <translation>Ne pas exporter après traitement</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>B</source>
        <translation>o</translation>
    </message>
    <message>
        <source>Sorry, but this file type is not supported. Please, try again.</source>
        <translation>Ce type de fichier n’est pas pris en charge. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>the input image could not be found.</source>
        <translation>l’image d’origine est introuvable.</translation>
    </message>
    <message>
        <source>there&apos;s no more space on the destination drive.</source>
        <translation>le disque de destination est plein.</translation>
    </message>
    <message>
        <source>the destination folder is write protected.</source>
        <translation>le dossier de destination est protégé en écriture.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be found.</source>
        <translation>le dossier de destination est introuvable.</translation>
    </message>
    <message>
        <source>a processing error occurred.</source>
        <translation>une erreur de traitement s’est produite.</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be created.</source>
        <translation>le dossier de destination n’a pas pu être créé.</translation>
    </message>
</context>
<context>
    <name>QueueBrowserUtils</name>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>B</source>
        <translation>o</translation>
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
        <translation>Dossiers favoris</translation>
    </message>
    <message>
        <source>Click on the star in front of a path url to add it to your favorites. </source>
        <translation>Cliquez sur l’étoile devant un chemin pour l’ajouter à vos favoris.</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Dossiers récents</translation>
    </message>
    <message>
        <source>Click on “browse” to select a folder</source>
        <translation>Cliquez sur «&#xa0;Parcourir&#xa0;» pour choisir un dossier</translation>
    </message>
</context>
<context>
    <name>RemovePhotosDialog</name>
    <message>
        <source>If you continue the selected photos will be removed from the %1 library.
 Original RAW files remain on disk.</source>
        <translation>Les photos sélectionnées seront retirées de la bibliothèque de %1.
Les fichiers RAW d’origine restent sur le disque.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>RenamePresetPopup</name>
    <message>
        <source>New Preset</source>
        <translation>Nouveau préréglage</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>RenamingPresetsModel</name>
    <message>
        <source>Date(YYYYMMDD)-File Name</source>
        <translation>Date(AAAAMMJJ)-Nom du fichier</translation>
    </message>
    <message>
        <source>File Name-Sequence(001)</source>
        <translation>Nom du fichier-Séquence(001)</translation>
    </message>
    <message>
        <source>File Name-Processing Method</source>
        <translation>Nom du fichier-Méthode de traitement</translation>
    </message>
    <message>
        <source>File Name-Date(YYYYMMDD)-Processing Method</source>
        <translation>Nom du fichier-Date(AAAAMMJJ)-Méthode de traitement</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1 (modifié)</translation>
    </message>
</context>
<context>
    <name>ResultCommands</name>
    <message>
        <source>%1 could not be started, so no photo was handed over to it. Check that it is still installed, or choose another one.</source>
        <translation>%1 n'a pas pu être lancé : aucune photo ne lui a été transmise. Vérifiez que l'application est toujours installée, ou choisissez-en une autre.</translation>
    </message>
</context>
<context>
    <name>ShowCpuFallbackMessage</name>
    <message>
        <source>Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up some memory.</source>
        <translation>Mémoire GPU insuffisante. NeoKLAR et NeoKLAR QM demandent au moins {%1} Mo de mémoire GPU libre. Si vous continuez, ARVO Brisa utilisera le processeur pour cette session (l’export sera plus long). Vous pouvez aussi fermer les applications inutiles et redémarrer ARVO Brisa pour libérer de la mémoire.</translation>
    </message>
    <message>
        <source>Low GPU memory detected</source>
        <translation>Mémoire GPU insuffisante</translation>
    </message>
    <message>
        <source>Quit Arvo Brisa</source>
        <translation>Quitter Arvo Brisa</translation>
    </message>
    <message>
        <source>Continue on CPU</source>
        <translation>Continuer sur processeur</translation>
    </message>
</context>
<context>
    <name>TokensData</name>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Filename number suffix</source>
        <translation>Suffixe numérique du nom</translation>
    </message>
    <message>
        <source>Filename with extension</source>
        <translation>Nom avec extension</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>Original Filename</source>
        <translation>Nom d’origine</translation>
    </message>
    <message>
        <source>Original number suffix</source>
        <translation>Suffixe numérique d’origine</translation>
    </message>
    <message>
        <source>Sequence #(00001)</source>
        <translation>N° de séquence (00001)</translation>
    </message>
    <message>
        <source>Sequence #(0001)</source>
        <translation>N° de séquence (0001)</translation>
    </message>
    <message>
        <source>Sequence #(001)</source>
        <translation>N° de séquence (001)</translation>
    </message>
    <message>
        <source>Sequence #(01)</source>
        <translation>N° de séquence (01)</translation>
    </message>
    <message>
        <source>Sequence #(1)</source>
        <translation>N° de séquence (1)</translation>
    </message>
    <message>
        <source>Date (DD)</source>
        <translation>Date (JJ)</translation>
    </message>
    <message>
        <source>Date (MM)</source>
        <translation>Date (MM)</translation>
    </message>
    <message>
        <source>Date (Mon)</source>
        <translation>Date (mois abrégé)</translation>
    </message>
    <message>
        <source>Date (Month)</source>
        <translation>Date (mois)</translation>
    </message>
    <message>
        <source>Date (Month DD, YYYY)</source>
        <translation>Date (mois JJ, AAAA)</translation>
    </message>
    <message>
        <source>Date (YY)</source>
        <translation>Date (AA)</translation>
    </message>
    <message>
        <source>Date (YYMMDD)</source>
        <translation>Date (AAMMJJ)</translation>
    </message>
    <message>
        <source>Date (YYYY)</source>
        <translation>Date (AAAA)</translation>
    </message>
    <message>
        <source>Date (YYYYMMDD)</source>
        <translation>Date (AAAAMMJJ)</translation>
    </message>
    <message>
        <source>Hour (HH)</source>
        <translation>Heure (HH)</translation>
    </message>
    <message>
        <source>Minute (MM)</source>
        <translation>Minute (MM)</translation>
    </message>
    <message>
        <source>Second (SS)</source>
        <translation>Seconde (SS)</translation>
    </message>
    <message>
        <source>Time (HH-MM-SS)</source>
        <translation>Heure (HH-MM-SS)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Modèle du boîtier</translation>
    </message>
    <message>
        <source>Camera Brand</source>
        <translation>Marque du boîtier</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Copyright Notice</source>
        <translation>Mention de copyright</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Country (image)</source>
        <translation>Pays (image)</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Créateur</translation>
    </message>
    <message>
        <source>Creator Job&apos;s title</source>
        <translation>Fonction du créateur</translation>
    </message>
    <message>
        <source>Credit Line</source>
        <translation>Crédit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Description Writer</source>
        <translation>Auteur de la description</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Temps de pose</translation>
    </message>
    <message>
        <source>Exposure Bias</source>
        <translation>Correction d’exposition</translation>
    </message>
    <message>
        <source>Exposure Program</source>
        <translation>Programme d’exposition</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Focale</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Ouverture</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Gros titre</translation>
    </message>
    <message>
        <source>Intellectual Genre</source>
        <translation>Genre intellectuel</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>ISO country Code</source>
        <translation>Code pays ISO</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>Identifiant de la tâche</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Objectif</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Metering Mode</source>
        <translation>Mode de mesure</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Processing method</source>
        <translation>Méthode de traitement</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Rights usage terms</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>State (image)</source>
        <translation>Région (image)</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Sujet</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
</context>
<context>
    <name>ToolTipOpticalCorrections</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Softness&lt;/span&gt; let&apos;s you adjust the strength of sharpening and finest details restitution in the image from Mild to Strong.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Netteté de l’objectif&lt;/span&gt; règle l’accentuation et la restitution des détails les plus fins, de douce à forte.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetting&lt;/span&gt; let&apos;s you correct image corners that are softer and darker than the center.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetage&lt;/span&gt; corrige les coins de l’image plus doux et plus sombres que le centre.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatic aberration&lt;/span&gt; let&apos;s you correct color artifacts that appear especially on transitions between dark and bright zones.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Aberration chromatique&lt;/span&gt; corrige les franges colorées qui apparaissent surtout entre zones sombres et claires.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Distortion&lt;/span&gt; let&apos;s you correct geometric distortion introduced by the lens (straight lines curving).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Distorsion&lt;/span&gt; corrige la déformation géométrique due à l’objectif (lignes droites incurvées).</translation>
    </message>
    <message>
        <source>Constrain crop to image (keeps the largest image area once distortion correction has been applied.)</source>
        <translation>Rectangle maximal (conserve la plus grande surface d’image après correction de la distorsion).</translation>
    </message>
    <message>
        <source>Keep original ratio (crops image from the center while respecting original image ratio.)</source>
        <translation>Ratio d’origine (recadre depuis le centre en respectant les proportions de l’image).</translation>
    </message>
    <message>
        <source>No crop (maximum field of view with black areas resulting from distortion correction.</source>
        <translation>Image entière (champ maximal, avec des zones noires dues à la correction de la distorsion).</translation>
    </message>
    <message>
        <source>Which optical corrections should I choose?</source>
        <translation>Quelles corrections optiques choisir&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputFormatAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; gives you more adjustment and correction options in Lightroom, but it generates a very heavy file (about 80MB).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; offre plus de possibilités de réglage et de correction dans Lightroom, mais produit un fichier très lourd (environ 80 Mo).</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; gives you a lighter output (about 5MB) and is preferred when you want an image you can use and share immediately.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; produit un fichier plus léger (environ 5 Mo), idéal pour utiliser et partager l’image aussitôt.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; gives you a lossless output of the best quality, good for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits according to the depth of information you want.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; offre la meilleure qualité, sans perte, pour l’archivage ou la retouche, au prix d’un fichier très volumineux (environ 150 Mo). Choisissez 8 ou 16 bits selon la profondeur souhaitée.</translation>
    </message>
    <message>
        <source>Which output format should I choose?</source>
        <translation>Quel format de sortie choisir&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputSizeAction</name>
    <message>
        <source>About estimated export size</source>
        <translation>À propos de la taille estimée</translation>
    </message>
    <message>
        <source>The estimated export size is based on the total number of images selected, their resolutions, the scene identified and the output format selected for the processing.</source>
        <translation>La taille estimée dépend du nombre d’images sélectionnées, de leur définition, de la scène identifiée et du format de sortie choisi.</translation>
    </message>
</context>
<context>
    <name>ToolTipProcessingTypeAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; is perfectly well suited for images taken in normal lighting conditions, and uses the simpler but still efficient Norv noise reduction.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; convient parfaitement aux images prises en lumière normale et utilise la réduction du bruit Norv, plus simple mais efficace.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; gives outstanding results for low light images thanks to Arvo&apos;s exclusive KLAR noise reduction, but takes a longer time to process.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; donne d’excellents résultats en basse lumière grâce à la réduction du bruit KLAR, exclusive à Arvo, mais demande plus de temps.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; gives breath-taking results for thanks to Arvo&apos;s exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; donne des résultats saisissants grâce à la technologie d’apprentissage profond NeoKLAR, exclusive à Arvo. Un traitement rapide demande un GPU de milieu ou haut de gamme.</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasse NeoKLAR grâce à une IA avancée et à l’apprentissage profond pour le dématriçage, le traitement du bruit et l’analyse. Il donne plus vite des résultats encore meilleurs, aux détails plus fins, avec une réduction du bruit de qualité, en exploitant toute la puissance de votre carte graphique.</translation>
    </message>
    <message>
        <source>Which option should I choose?</source>
        <translation>Quelle option choisir&#xa0;?</translation>
    </message>
    <message>
        <source>The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and NeoKLAR QM2s lies in the denoising method used:</source>
        <translation>Norv, KLAR, NeoKLAR, NeoKLAR QM et NeoKLAR QM2s diffèrent par leur méthode de réduction du bruit&#xa0;:</translation>
    </message>
</context>
<context>
    <name>UiFileViewContainer</name>
    <message>
        <source>Fit zoom</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>100% zoom</source>
        <translation>Zoom 100&#xa0;%</translation>
    </message>
</context>
<context>
    <name>WarningWidget</name>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started to show this page. To see it, copy its address into a web browser:</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour afficher cette page. Pour la voir, copiez son adresse dans un navigateur web :</translation>
    </message>
</context>
<context>
    <name>WebViewOnboardingDialog</name>
    <message>
        <source>Every time</source>
        <translation>À chaque fois</translation>
    </message>
    <message>
        <source>Once a week</source>
        <translation>Une fois par semaine</translation>
    </message>
    <message>
        <source>For updates only</source>
        <translation>Mises à jour seulement</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Show on startup:</source>
        <translation>Afficher au démarrage&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>XTransImagesMessageBox</name>
    <message>
        <source>%1 of %2 images will be processed using %3 RAW&lt;br&gt;processing method</source>
        <translation>%1 image(s) sur %2&#xa0;: traitement avec&lt;br&gt;la méthode RAW %3</translation>
    </message>
    <message>
        <source>Fuji camera’s RAW files are currently not supported by&lt;br&gt;%1 RAW processing methods.</source>
        <translation>Les fichiers RAW des boîtiers Fuji ne sont pas encore&lt;br&gt;pris en charge par les méthodes %1.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ZoomComboBox</name>
    <message>
        <source>Select zoom factor from the list</source>
        <translation>Choisissez le niveau de zoom dans la liste</translation>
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
        <translation>8 bits compressé</translation>
    </message>
    <message>
        <source>16-Bit</source>
        <translation>16 bits</translation>
    </message>
    <message>
        <source>16-Bit Compressed</source>
        <translation>16 bits compressé</translation>
    </message>
</context>
<context>
    <name>uiOrbilineUpdateDialog</name>
    <message>
        <source>New update available</source>
        <translation>Nouvelle mise à jour disponible</translation>
    </message>
    <message>
        <source>An update is available for %1</source>
        <translation>Une mise à jour de %1 est disponible</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>Rappeler plus tard</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
</context>
</TS>
