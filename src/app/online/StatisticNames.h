#pragma once

// The names that the usage statistics send, in the form in which the program keeps them: hexadecimal text of
// Qt-compressed UTF-8, turned into text at each use (`MixpanelStatisticHandler::fromHexCompressed`).
// scripts/hex-compressed gives the form of a new name.

namespace StatisticNames {

inline constexpr char kApplicationStarted[] = "0000001378da732c28c8c94c4e2cc9cccf53282e492c2a494d01004aaf078c";
inline constexpr char kAbnormalTermination[] = "0000001478da734ccacb2fca4dcc5128492dcacdcc4b2cc9cccf0300515d07f7";
inline constexpr char kActionStarted[] = "0000000e78da734c2ec9cccf53282e492c2a494d010027de0576";
inline constexpr char kActionEnded[] = "0000000c78da734c2ec9cccf5348cd4b494d01001cd7047f";
inline constexpr char kImageProcessed[] = "0000000f78daf3cc4d4c4f552828ca4f4e2d2e4e4d01002ccb05cc";
inline constexpr char kImageImported[] = "0000000e78daf3cc4d4c4f55c8cc2dc82f2a494d010027000568";
inline constexpr char kImageExported[] = "0000000e78daf3cc4d4c4f5570ad28c82f2a494d0100262d054f";
inline constexpr char kDragAndDrop[] = "0000000b78da73294a4c5750534829ca2f000014a4039a";
inline constexpr char kCopy[] = "0000000478da73ce2fa8040003b6019c";
inline constexpr char kViewInFinder[] = "0000000e78da0bcb4c2d57c8cc5370cbcc4b492d02002502050b";
inline constexpr char kCafDownloaded[] = "0000000e78da7376745348c92fcfcbc94f4c494d010022c7050c";
inline constexpr char kSlideComparison[] = "0000001078da0bcec94c495548cecf2d482cca2ccecf03003388064d";
inline constexpr char kToggleComparison[] = "0000001178da0bc94f4fcf495548cecf2d482cca2ccecf03003ade06be";
inline constexpr char kCpuModel[] = "0000000978da730e0855c8cd4f49cd01000e36031a";
inline constexpr char kCpuSpeed[] = "0000000978da730e0855282e484d4d01000e53031a";
inline constexpr char kCpuCount[] = "0000000978da730e085548ce2fcd2b01000e510332";
inline constexpr char kMemorySize[] = "0000000b78daf34dcdcd2faa5428ceac4a0500198d0455";
inline constexpr char kSwapSize[] = "0000000978da0b2e4f2c5028ceac4a050010f30377";
inline constexpr char kDisplayCount[] = "0000000d78da73c92c2ec849ac5448ce2fcd2b010022fb0520";
inline constexpr char kDisplayModel[] = "0000000f78da73c92c2ec849ac543554c8cd4f49cd01002b0d055e";
inline constexpr char kDisplayWidth[] = "0000000f78da73c92c2ec849ac54355428cf4c29c900002b41056d";
inline constexpr char kDisplayHeight[] = "0000001078da73c92c2ec849ac543554c848cd4ccf28010030a105c6";
inline constexpr char kDisplayResolution[] = "0000001478da73c92c2ec849ac543554284a2dcecf292dc9cccf03004d1907a1";
inline constexpr char kDisplayHires[] = "0000000f78da73c92c2ec849ac543554c8c82c4a2d06002b0d0568";
inline constexpr char kGpuName[] = "0000000b78da730f0855503554f04bcc4d050010980304";
inline constexpr char kGpuMemory[] = "0000001278da730f0855503554f04dcdcd2faa54d0704fd204002f170516";
inline constexpr char kInstance[] = "0000000878daf3cc2b2e49cc4b4e05000e410336";
inline constexpr char kHubDisplayFrequency[] =
    "0000001a78da732c2acb57f0284d5270c92c2ec849ac54702b4a2d2c4dcd4bae04007c7209a0";
inline constexpr char kCvInstalled[] = "0000000c78da730e53c8cc2b2e49ccc9494d01001b27047a";
inline constexpr char kKelvraInstalled[] = "0000001578da732c2acb57f04ecd292b4a54c8cc2b2e49ccc9494d0100554b07fe";
inline constexpr char kKelvraVersion[] = "0000001378da732c2acb57f04ecd292b4a54284b2d2acecccf030045ef0744";
inline constexpr char kAffinityInstalled[] = "0000001278da734c4bcbcccb2ca954c8cc2b2e49ccc9494d01004232071b";
inline constexpr char kCaptureOneInstalled[] = "0000001578da734e2c28292d4a55f0cf4b55c8cc2b2e49ccc9494d010055f707f7";
inline constexpr char kDenoiseAiInstalled[] = "0000001478da7349cdcbcf2c4e5570f454c8cc2b2e49ccc9494d01004ae50752";
inline constexpr char kNoNoiseAiInstalled[] = "0000001478daf3cbf7cbcf2c4e5570f454c8cc2b2e49ccc9494d01004a2b0746";
inline constexpr char kLightroomVersion[] = "0000001178daf3c94ccf2829cacfcf55284b2d2acecccf03003cb706dc";
inline constexpr char kLightroomClassicVersion[] =
    "0000001978daf3c94ccf2829cacfcf5570ce492c2ece4c56284b2d2acecccf03007d1309be";
inline constexpr char kPhotoshopVersion[] = "0000001178da0bc8c82fc92fcec82f50284b2d2acecccf03003da406eb";
inline constexpr char kPhotoshopElementsVersion[] =
    "0000001a78da0bc8c82fc92fcec82f5070cd49cd4dcd2b2956284b2d2acecccf0300896d0a48";
inline constexpr char kPerspectaInstalled[] =
    "0000001878da732c2acb5708482d2a2e484d2e4954c8cc2b2e49ccc9494d010070f60940";
inline constexpr char kPerspectaVersion[] = "0000001678da732c2acb5708482d2a2e484d2e49542803b232f3f3005f160886";
inline constexpr char kGrainlyInstalled[] = "0000000c78da730f52c8cc2b2e49ccc9494d01001b2b047a";
inline constexpr char kGrainlyVersion[] = "0000001478da732c2acb57702f4acccccba954284b2d2acecccf03004ddf07b5";
inline constexpr char kFernsetInstalled[] = "0000001178da734b2dca2b4e2d51c8cc2b2e49ccc9494d01003b8d06b8";
inline constexpr char kFernsetVersion[] = "0000000f78da734b2dca2b4e2d51284b2d2acecccf03002ebd05fe";
inline constexpr char kReason[] = "0000000678da0b4a4d2ccecf030008140269";
inline constexpr char kProcess[] = "0000000778da0b28ca4f4e2d2e06000b2202e0";
inline constexpr char kTrigger[] = "0000000778da0b29ca4c4f4f2d02000b1902d5";
inline constexpr char kActiveView[] = "0000000b78da734c2ec92c4b5528cb4c2d0700189c0438";
inline constexpr char kNumberOfItems[] = "0000000f78daf32bcd4d4a2d52c84f53c82c49cd2d06002c6e05a1";
inline constexpr char kNumberOfJpg[] = "0000000d78daf32bcd4d4a2d52c84f53f00a70070020dc0460";
inline constexpr char kNumberOfRaw[] = "0000000d78daf32bcd4d4a2d52c84f5308720c070020e60469";
inline constexpr char kNumberOfRawAndJpg[] = "0000001178daf32bcd4d4a2d52c84f5308720cd7f60a70070034fb0575";
inline constexpr char kActionId[] = "0000000978da734c2ec9cccf53f07401001025030c";
inline constexpr char kProcessingTypeForRaw[] =
    "0000001778da0b28ca4f4e2d2ececc4b5728a92c485548cb2f5208720c07006ae30871";
inline constexpr char kOutputFormat[] = "0000000d78daf32f2d29282d5170cb2fca4d2c01002399051b";
inline constexpr char kOpticalCorrectionsApplied[] =
    "0000001b78daf32f28c94c4ecc5170ce2f2a4a4d2ec9cccf2b56702c28c8c94c4d01008ffd0a57";
inline constexpr char kDestinationFolder[] = "0000001278da73492d2ec9cc4b2cc9cccf5370cbcf49492d0200429f06ff";
inline constexpr char kActionDuration[] = "0000000f78da734c2ec9cccf5348292d4a0431002d8405e5";
inline constexpr char kNumberOfDoneItems[] = "0000001478daf32bcd4d4a2d52c84f5348c9cf4b55c82c49cd2d06004cab0767";
inline constexpr char kNumberOfErrorItems[] = "0000001578daf32bcd4d4a2d52c84f53482d2aca2f52c82c49cd2d0600558b07eb";
inline constexpr char kNumberOfRemainingItems[] =
    "0000001978daf32bcd4d4a2d52c84f53284acd4dcccccbcc4b57c82c49cd2d0600792e097b";
inline constexpr char kFilesDeleted[] = "0000000d78da73cbcc492d564849cd492d494d0100217c04eb";
inline constexpr char kDaysSinceShot[] = "0000000f78da7349ac2c5628cecc4b4e5528cec82f01002bea05a2";
inline constexpr char kIso[] = "0000000378daf30cf6070001d300ec";
inline constexpr char kShutterSpeed[] = "0000000d78da0bce282d29492d52282e484d4d010024290521";
inline constexpr char kAperture[] = "0000000878da732c482d2a292d4a05000e300349";
inline constexpr char kExposureCompensation[] = "0000001578da73ad28c82f2e2d4a5548cecf2d48cd2b4e2cc9cccf03005cb6088c";
inline constexpr char kMeteringMode[] = "0000000d78daf34d2d492dcacc4b57c8cd4f49050023240501";
inline constexpr char kIsRaw[] = "0000000578daf32c0e720c0700050d01a7";
inline constexpr char kExposureProgram[] = "0000001078da73ad28c82f2e2d4a552828ca4f2f4acc0500369f0674";
inline constexpr char kProcessingType[] = "0000000f78da0b28ca4f4e2d2ececc4b5728a92c4805002ff60600";
inline constexpr char kZoom[] = "0000000478da8bcacfcf0500040401a6";
inline constexpr char kOutputFileSize[] = "0000001078daf32f2d29282d5170cbcc495528ceac4a050033ab060d";
inline constexpr char kSuccess[] = "0000000778da0b2e4d4e4e2d2e06000b0d02da";
inline constexpr char kCameraBrand[] = "0000000c78da734ecc4d2d4a54482a4acc4b01001c360471";
inline constexpr char kCameraModel[] = "0000000c78da734ecc4d2d4a54c8cd4f49cd01001c60047b";
inline constexpr char kFileExtension[] = "0000000e78da73cbcc495548ad2849cd2bcecccf0300272e057e";
inline constexpr char kImageSize[] = "0000000a78daf3cc4d4c4f5528ceac4a050013f003bf";
inline constexpr char kDestinationSoftware[] = "0000001478da73492d2ec9cc4b2cc9cccf5328ce4f2b294f2c4a0500538f080e";
inline constexpr char kNumberOfImagesExported[] =
    "0000001978daf32bcd4d4a2d52c84f53c8cc4d4c4f2d5648ad28c82f2a494d0100786b0980";
inline constexpr char kStatus[] = "0000000678da0b2e492c292d060008790285";
inline constexpr char kMethod[] = "0000000678daf34d2dc9c84f010008170262";
inline constexpr char kNumberOfViewableFiles[] =
    "0000001878daf32bcd4d4a2d52c84f5328cb4c2d4f4cca495548cbcc492d06006f700901";
inline constexpr char kDifferentFolders[] = "0000001178da73c94c4b4b2d4acd2b5148cbcf49492d2a06003a7906a7";
inline constexpr char kDifferentDisks[] = "0000000f78da73c94c4b4b2d4acd2b5148c92cce2e06002dad05d6";
inline constexpr char kParentFolderDepth[] = "0000001378da0b482c4acd2b5148cbcf49492d5248492d28c900004798073c";
inline constexpr char kCafId[] = "0000000678da73767453f0740100052b0178";
inline constexpr char kBodyMaker[] = "0000000a78da73ca4fa954c84dcc4e2d020013d603bf";
inline constexpr char kBodyModel[] = "0000000a78da73ca4fa954c8cd4f49cd010013f303c0";
inline constexpr char kLens[] = "0000000478daf349cd2b060003b20193";
inline constexpr char kTimeElapsed[] = "0000000c78da0bc9cc4d5548cd492c284e4d01001cc5048e";
inline constexpr char kSliderMoved[] = "0000000c78da0bcec94c492d52c8cd2f4b4d01001da5049f";
inline constexpr char kStandalone[] = "0000000a78da0b2e49cc4b49ccc9cf4b050015e1040a";
inline constexpr char kLightroom[] = "0000000978daf3c94ccf2829cacfcf050011e203b6";
inline constexpr char kPreset[] = "0000000678da0b284a2d4e2d0100084b0274";
inline constexpr char kNone[] = "0000000478daf3cbcf4b050003ca0191";
inline constexpr char kHangout[] = "0000000778daf348cc4bcf2f2d01000ab202d7";
inline constexpr char kCrashed[] = "0000000778da732e4a2cce484d01000a9f02bb";
inline constexpr char kMainApp[] = "0000000878daf34dcccc53482c2800000ca602e7";
inline constexpr char kSaverProcess[] = "0000000678da73f177292d4a050006e10224";
inline constexpr char kEndOfProcessing[] = "0000001178da73cd4b51c84f532828ca4f4e2d2ececc4b07003663066a";
inline constexpr char kBrowserContextMenu[] = "0000001178da73cecf2b49ad2851c84dcd2b55d00874d2040038d805bf";
inline constexpr char kPreviewContextMenu[] = "0000001678da73cecf2b49ad2851c84dcd2b55d028284a2dcb4c2dd704005f7b082e";
inline constexpr char kSlideButton[] = "0000000678da732a2d29c9cf03000853027d";
inline constexpr char kImageSwitching[] = "0000000f78daf3cc4d4c4f55282ecf2c49cec8cc4b07002d0b05d4";
inline constexpr char kToggleButton[] = "0000000678da732a2d29c9cf03000853027d";
inline constexpr char kKeyboardShortcut[] = "0000001178daf34ead4cca4f2c4a5128cec82f2a492e2d01003b8706ce";
inline constexpr char kMiddleClick[] = "0000000c78daf3cd4c49c9495548cec94cce06001c850476";

} // namespace StatisticNames
