PluginData = {
    listFile = "arvo-imported-files-Brisav4",
    triggerFile = "arvo-trigger-Brisav4",
    logName = "Brisav4Importer",
    logListText = false,

    endOfSets = "END_OF_COLLECTION_SET_SECTION",
    endOfName = "END_OF_COLLECTION_NAME_SECTION",
    doNotImportSign = "-",
    parameterSign = "+",
    selectCollection = "selectCollection",
    currentCollection = "Current collection",
}
