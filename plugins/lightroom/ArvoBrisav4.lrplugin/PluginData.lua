PluginData = {
    -- Filled in when the program installs the plug-in.
    executable = "ARVO_EXECUTABLE_PATH_PLACEHOLDER",

    name = "Arvo Brisa 4",
    identifier = "com.arvo.brisav4",
    projectId = "Brisav4",
    introMarker = "introFile.temp",

    collectionFile = "tmpCollectionFile",
    notInCollectionMarker = "UserIsNotInCollection",

    versionOption = "--lr-version",
    instantOption = "--as-lightroom-plugin",
    previewOption = "--as-lightroom-preview-plugin",
    batchFileOption = "--batch-file",
}
