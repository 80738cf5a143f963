return {
    LrSdkVersion = 6.0,
    LrSdkMinimumVersion = 2.0,
    LrToolkitIdentifier = "com.arvo.brisav4",
    LrPluginName = "Arvo Brisa 4",
    LrInitPlugin = "PluginInit.lua",

    LrExportServiceProvider = {
        title = "Arvo Brisa 4",
        file = "PluginService.lua",
        builtInPresetsDir = "presets",
    },

    LrExportMenuItems = {
        {
            title = LOC "$$$/Brisa/Menu/Preview=Preview and Process with Arvo Brisa 4",
            file = "PluginMenuProcessWithPreview.lua",
            enabledWhen = "photosSelected",
        },
        {
            title = LOC "$$$/Brisa/Menu/Instant=Process instantly with Arvo Brisa 4",
            file = "PluginMenuProcessInstantly.lua",
            enabledWhen = "photosSelected",
        },
    },

    VERSION = { major = 4, minor = 8, revision = 1, build = 1 },
}
