<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>ARVO_Brisav4::CMessageBox</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>复制地址</translation>
    </message>
</context>
<context>
    <name>AbstractAppUpdateService</name>
    <message>
        <source>No update server is set up.</source>
        <translation>尚未设置更新服务器。</translation>
    </message>
    <message>
        <source>The update server&apos;s answer could not be read.</source>
        <translation>无法读取更新服务器的响应。</translation>
    </message>
</context>
<context>
    <name>ActionRequiredMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>不再显示</translation>
    </message>
</context>
<context>
    <name>AddingFilesErrorMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>抱歉！</translation>
    </message>
    <message>
        <source>%1 of %2 image(s) could not be imported.</source>
        <translation>%2 张图像中有 %1 张无法导入。</translation>
    </message>
    <message>
        <source>These images are either not supported or already processed in %1, or the files might be corrupted</source>
        <translation>这些图像不受支持、已在 %1 中处理过，或文件可能已损坏</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>You have no permission to read these files.</source>
        <translation>您没有读取这些文件的权限。</translation>
    </message>
    <message>
        <source>You have no permission to read %1.</source>
        <translation>您没有读取 %1 的权限。</translation>
    </message>
    <message>
        <source>The names of these files are not UTF-8: rename them to import them.</source>
        <translation>这些文件的名称不是 UTF-8：请重命名后再导入。</translation>
    </message>
    <message>
        <source>The names of %1 are not UTF-8: rename them to import them.</source>
        <translation>%1 的名称不是 UTF-8：请重命名后再导入。</translation>
    </message>
</context>
<context>
    <name>BottomToolBar</name>
    <message>
        <source>Process with Preview</source>
        <translation>预览并处理</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>正在优化</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>已优化</translation>
    </message>
    <message>
        <source>Hide Queue</source>
        <translation>隐藏队列</translation>
    </message>
    <message>
        <source>Show Queue</source>
        <translation>显示队列</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>内部版本</translation>
    </message>
    <message>
        <source>64 bits</source>
        <translation>64 位</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>An external drive or SD card with photos was detected.
Do you want to open it in %1?</source>
        <translation>检测到含有照片的外置驱动器或 SD 卡。
要在 %1 中打开吗？</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>退出 %1</translation>
    </message>
</context>
<context>
    <name>CArvoImageWrapper</name>
    <message>
        <source>This image cannot be processed since it was taken with a camera that is not supported by this version of %1.</source>
        <translation>无法处理此图像，因为此版本的 %1 不支持拍摄所用的相机。</translation>
    </message>
</context>
<context>
    <name>CAuxiliaryProgressProcessingDialog</name>
    <message>
        <source>Processing</source>
        <translation>正在处理</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>已处理</translation>
    </message>
</context>
<context>
    <name>CBaseAuxiliaryApplication</name>
    <message>
        <source>%1 is currently busy processing images. You may import a new images after the current process is finished.</source>
        <translation>%1 正在处理图像。当前处理完成后即可导入新图像。</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>抱歉！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CCafDialog</name>
    <message>
        <source>None of the above (correction won&apos;t be applied)</source>
        <translation>以上都不是（不应用校正）</translation>
    </message>
    <message>
        <source>Please wait a moment, the modules are downloading...</source>
        <translation>正在下载模块，请稍候...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>无网络连接</translation>
    </message>
    <message>
        <source>The download failed because the file cannot be written on disk.</source>
        <translation>无法将文件写入磁盘，下载失败。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>CCafItem</name>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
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
        <translation>请选择要删除的文件</translation>
    </message>
    <message>
        <source>Delete selected files</source>
        <translation>删除所选文件</translation>
    </message>
    <message>
        <source>Select files to delete</source>
        <translation>选择要删除的文件</translation>
    </message>
</context>
<context>
    <name>CEDevice</name>
    <message>
        <source>Auto selection</source>
        <translation>自动选择</translation>
    </message>
    <message>
        <source>Use CPU Only</source>
        <translation>仅使用 CPU</translation>
    </message>
</context>
<context>
    <name>CFileDataContextMenu</name>
    <message>
        <source>Process file(s)</source>
        <translation>处理文件</translation>
    </message>
    <message>
        <source>Compare processing results</source>
        <translation>比较处理结果</translation>
    </message>
    <message>
        <source>Export to application</source>
        <translation>导出到应用程序</translation>
    </message>
    <message>
        <source>Export %1 photo(s) to application</source>
        <translation>将 %1 张照片导出到应用程序</translation>
    </message>
    <message>
        <source>Display in Explorer</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Display %1 in Explorer</source>
        <translation>在文件管理器中显示 %1</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>移除照片</translation>
    </message>
    <message>
        <source>Remove %1 photo(s)</source>
        <translation>移除 %1 张照片</translation>
    </message>
    <message>
        <source>Rename Original RAW file(s)</source>
        <translation>重命名原始 RAW 文件</translation>
    </message>
</context>
<context>
    <name>CFileDataModelDelegate</name>
    <message>
        <source>Processed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>放大</translation>
    </message>
</context>
<context>
    <name>CFilePreviewWidget</name>
    <message>
        <source>Preview is unavailable for current image...</source>
        <translation>无法预览当前图像...</translation>
    </message>
</context>
<context>
    <name>CFilmStripWidget</name>
    <message>
        <source>Copy all settings</source>
        <translation>复制所有设置</translation>
    </message>
    <message>
        <source>Paste all settings</source>
        <translation>粘贴所有设置</translation>
    </message>
</context>
<context>
    <name>CImageSaveErrorPopup</name>
    <message>
        <source>%1 images couldn&apos;t be saved as </source>
        <translation>%1 张图像无法保存：</translation>
    </message>
    <message>
        <source>1 image couldn&apos;t be processed as </source>
        <translation>1 张图像无法处理：</translation>
    </message>
</context>
<context>
    <name>CImportButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to process</source>
        <translation>请选择要处理的文件</translation>
    </message>
    <message>
        <source>Select files to process</source>
        <translation>选择要处理的文件</translation>
    </message>
</context>
<context>
    <name>CImportConfigExport</name>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export with original RAW file(s)</source>
        <translation>连同原始 RAW 文件导出</translation>
    </message>
</context>
<context>
    <name>CImportConfigFileRenaming</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>File Renaming</source>
        <translation>文件重命名</translation>
    </message>
    <message>
        <source>File renaming</source>
        <translation>重命名文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>File Name Preview:</source>
        <translation>文件名预览：</translation>
    </message>
</context>
<context>
    <name>CImportConfigOpticalCorrections</name>
    <message>
        <source>Optical Corrections</source>
        <translation>光学校正</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>检测到光学模块存在问题：</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;请点击此处修复。&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lens Softness compensation</source>
        <translation>镜头锐度补偿</translation>
    </message>
    <message>
        <source>Vignetting</source>
        <translation>暗角</translation>
    </message>
    <message>
        <source>Chromatic aberration</source>
        <translation>色差</translation>
    </message>
    <message>
        <source>Lens distortion</source>
        <translation>镜头畸变</translation>
    </message>
</context>
<context>
    <name>CImportConfigOutputFormat</name>
    <message>
        <source>8-bit</source>
        <translation>8 位</translation>
    </message>
    <message>
        <source>8-bit compressed</source>
        <translation>8 位压缩</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16 位</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>输出格式</translation>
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
        <translation>所需空间：%1</translation>
    </message>
</context>
<context>
    <name>CLRApplication</name>
    <message>
        <source>Done!</source>
        <translation>完成！</translation>
    </message>
    <message>
        <source>Thank you for using %1 plug-in!</source>
        <translation>感谢您使用 %1 插件！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>An error occurred while launching %1 plug-in.</source>
        <translation>启动 %1 插件时出错。</translation>
    </message>
</context>
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>2052</translation>
    </message>
</context>
<context>
    <name>CLocalDriveController</name>
    <message>
        <source>Add photos</source>
        <translation>添加照片</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>Adding files</source>
        <translation>正在添加文件</translation>
    </message>
</context>
<context>
    <name>CLocalDriveView</name>
    <message>
        <source>No image meets your filtering criteria</source>
        <translation>没有符合筛选条件的图像</translation>
    </message>
    <message>
        <source>Add RAW files to Lightbox</source>
        <translation>将 RAW 文件添加到看片台</translation>
    </message>
    <message>
        <source>You can also drag &amp; drop
images directly here</source>
        <translation>也可以将图像
直接拖放到此处</translation>
    </message>
    <message>
        <source>New to %1?</source>
        <translation>初次使用 %1？</translation>
    </message>
    <message>
        <source>Click here to download sample files</source>
        <translation>点击此处下载示例文件</translation>
    </message>
</context>
<context>
    <name>CNativeDialogs</name>
    <message>
        <source>Image Files</source>
        <translation>图像文件</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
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
        <translation>首选项</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>NeoKLAR acceleration</source>
        <translation>NeoKLAR 加速</translation>
    </message>
    <message>
        <source>Changing this setting requires %1 to be restarted.
Selecting partially supported GPUs (identified with *) might result in stuttering and/or errors. Unsupported GPUs are automatically disabled.</source>
        <translation>更改此设置后需要重新启动 %1。
选择部分支持的 GPU（以 * 标识）可能导致卡顿或错误。不支持的 GPU 会被自动禁用。</translation>
    </message>
    <message>
        <source>Processing Technologies</source>
        <translation>处理技术</translation>
    </message>
    <message>
        <source>Show legacy processing methods (Norvane and Klar)</source>
        <translation>显示旧版处理方式（Norvane 和 Klar）</translation>
    </message>
    <message>
        <source>Arvo Brisa Widget</source>
        <translation>Arvo Brisa 小组件</translation>
    </message>
    <message>
        <source>Automatically show when an external drive/SD card is detected</source>
        <translation>检测到外置驱动器或 SD 卡时自动显示</translation>
    </message>
    <message>
        <source>Processing Preview</source>
        <translation>处理预览</translation>
    </message>
    <message>
        <source>Enable automatic preview calculation</source>
        <translation>启用自动预览计算</translation>
    </message>
    <message>
        <source>I agree to participate in the &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;product improvement program&lt;/span&gt;&lt;/a&gt;</source>
        <translation>我同意参加&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;产品改进计划&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Preferences could not be saved.</source>
        <translation>无法保存首选项。</translation>
    </message>
</context>
<context>
    <name>CPresetApplication</name>
    <message>
        <source>Processing failed to launch.</source>
        <translation>无法启动处理。</translation>
    </message>
</context>
<context>
    <name>CProcessingEstimationManager</name>
    <message>
        <source>%1s</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>%1m%2s</source>
        <translation>%1分%2秒</translation>
    </message>
    <message>
        <source>%1h%2m%3s</source>
        <translation>%1小时%2分%3秒</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserMessagesManager</name>
    <message>
        <source>Your pictures have been processed and exported to %1</source>
        <translation>您的图像已处理并导出到 %1</translation>
    </message>
    <message>
        <source>What do you want to do next?</source>
        <translation>接下来要做什么？</translation>
    </message>
    <message>
        <source>Processing done!</source>
        <translation>处理完成！</translation>
    </message>
    <message>
        <source>Export to ...</source>
        <translation>导出到...</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>查看结果</translation>
    </message>
    <message>
        <source>Go to Explorer</source>
        <translation>打开文件夹</translation>
    </message>
    <message>
        <source>To browse more comfortably your optimised pictures, you can &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;hide the unprocessed pictures&lt;/span&gt; using the filters available in the command bar.</source>
        <translation>为了更方便地浏览已优化的图像，可以使用命令栏中的筛选功能&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;隐藏未处理的图像&lt;/span&gt;。</translation>
    </message>
    <message>
        <source>Photos written before the processing was cancelled: %1 of %2.</source>
        <translation>处理取消前已写入的照片：%1 / %2。</translation>
    </message>
    <message>
        <source>Photos of which not every format was written before the cancel: %1.</source>
        <translation>取消前未写入全部格式的照片：%1 张。</translation>
    </message>
    <message>
        <source>Photos written: %1 of %2.</source>
        <translation>已写入的照片：%1 / %2。</translation>
    </message>
    <message>
        <source>Photos that could not be written: %1. The error link at the bottom of the window tells what went wrong.</source>
        <translation>无法写入的照片：%1。窗口底部的错误链接会说明出了什么问题。</translation>
    </message>
    <message>
        <source>Those written have been exported to %1.</source>
        <translation>已写入的照片已导出到 %1。</translation>
    </message>
    <message>
        <source>Processing cancelled</source>
        <translation>处理已取消</translation>
    </message>
    <message>
        <source>Processing done with errors</source>
        <translation>处理已完成，但有错误</translation>
    </message>
    <message>
        <source>%1 could not be started, so no photo was handed over to it.</source>
        <translation>无法启动 %1，因此没有向其移交任何照片。</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they have been deleted, moved or replaced, or have left the lightbox.</source>
        <translation>无法显示此次处理的结果：它们已被删除、移动或替换，或已离开看片台。</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they are no longer where they were written.</source>
        <translation>无法显示此次处理的结果：它们已不在写入时的位置。</translation>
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
        <translation>无法写入</translation>
    </message>
    <message>
        <source>Cannot write to current location.</source>
        <translation>无法写入当前位置。</translation>
    </message>
    <message>
        <source>Unprocessed</source>
        <translation>未处理</translation>
    </message>
    <message>
        <source>Awaiting processing</source>
        <translation>等待处理</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>You&apos;re importing a picture that &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;will not be visible&lt;/span&gt; due to the filter applied to the gallery.&lt;br&gt;You can edit this filters in the command bar</source>
        <translation>由于图库应用了筛选，您正在导入的图像&lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;将不会显示&lt;/span&gt;。&lt;br&gt;可以在命令栏中修改筛选条件</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Are you sure you want to proceed? This action cannot be undone.</source>
        <translation>确定要继续吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Install plug-in for Adobe Lightroom Classic</source>
        <translation>安装 Adobe Lightroom Classic 插件</translation>
    </message>
    <message>
        <source>Show Adobe Lightroom Classic dialog</source>
        <translation>显示 Adobe Lightroom Classic 对话框</translation>
    </message>
    <message>
        <source>Add photos to Lightbox</source>
        <translation>将照片添加到看片台</translation>
    </message>
    <message>
        <source>Add all photos from folder</source>
        <translation>添加文件夹中的所有照片</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo 光学模块</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>%1 Online User Guide</source>
        <translation>%1 在线用户指南</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Supported Cameras &amp;&amp; Lenses</source>
        <translation>支持的相机和镜头</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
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
        <translation>清空看片台</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>You are currently processing images. Do you really want to quit and stop the current processing?</source>
        <translation>正在处理图像。确定要退出并停止当前处理吗？</translation>
    </message>
    <message>
        <source>Select photo(s) in your Lightbox to create a Batch to process</source>
        <translation>在看片台中选择照片以创建处理批次</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>已选 %1 张，共 %2 张</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindowAbstract</name>
    <message>
        <source>Exit full screen mode</source>
        <translation>退出全屏模式</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
</context>
<context>
    <name>CRemainingTimer</name>
    <message>
        <source>About 1 second remaining</source>
        <translation>大约还需 1 秒</translation>
    </message>
    <message>
        <source>About %1 seconds remaining</source>
        <translation>大约还需 %1 秒</translation>
    </message>
    <message>
        <source>About 1 minute remaining</source>
        <translation>大约还需 1 分钟</translation>
    </message>
    <message>
        <source>About %1 minutes remaining</source>
        <translation>大约还需 %1 分钟</translation>
    </message>
    <message>
        <source>About 1 hour remaining</source>
        <translation>大约还需 1 小时</translation>
    </message>
    <message>
        <source>Less than %1 hours remaining</source>
        <translation>还需不到 %1 小时</translation>
    </message>
    <message>
        <source>About %1 hours remaining</source>
        <translation>大约还需 %1 小时</translation>
    </message>
</context>
<context>
    <name>CRemovePhotosDialog</name>
    <message>
        <source>Remove %1 photo</source>
        <translation>移除 %1 张照片</translation>
    </message>
    <message>
        <source>Remove %1 photos</source>
        <translation>移除 %1 张照片</translation>
    </message>
</context>
<context>
    <name>CSelectButtonPopupAlerterAction</name>
    <message>
        <source>Unselect all thumbnails</source>
        <translation>取消选择所有缩略图</translation>
    </message>
    <message>
        <source>Select all thumbnails (%1)</source>
        <translation>选择所有缩略图（%1）</translation>
    </message>
</context>
<context>
    <name>CViewInFinderButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to reveal in Explorer</source>
        <translation>请选择要在文件管理器中显示的文件</translation>
    </message>
    <message>
        <source>Select files to reveal in Explorer</source>
        <translation>选择要在文件管理器中显示的文件</translation>
    </message>
    <message>
        <source>Display selected files in Explorer</source>
        <translation>在文件管理器中显示所选文件</translation>
    </message>
</context>
<context>
    <name>CafDialog</name>
    <message>
        <source>Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.
Note that sometimes multiple modules will be applicable to some of your images.
Please select, download and save the one that correspond to your gear.</source>
        <translation>需要 Arvo 光学模块才能应用针对您器材的光学校正。
请注意，某些图像可能有多个适用的模块。
请选择、下载并保存与您的器材相符的模块。</translation>
    </message>
    <message>
        <source>Arvo Optical Module selection</source>
        <translation>选择 Arvo 光学模块</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo 光学模块</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>无法下载模块</translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation>正在使用</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>已下载</translation>
    </message>
    <message>
        <source>To be downloaded</source>
        <translation>待下载</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>无网络连接</translation>
    </message>
</context>
<context>
    <name>CafListWidget</name>
    <message>
        <source>Choose the equipment used to take %1 pictures like </source>
        <translation>请选择拍摄这 %1 张照片所用的器材，例如 </translation>
    </message>
    <message>
        <source>Choose the equipment used to take </source>
        <translation>请选择拍摄所用的器材 — </translation>
    </message>
</context>
<context>
    <name>CircularProgressWidget</name>
    <message>
        <source>In pause</source>
        <translation>已暂停</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>At the root level</source>
        <translation>位于根级别</translation>
    </message>
    <message>
        <source>Current collection</source>
        <translation>当前收藏夹</translation>
    </message>
    <message>
        <source>Lightroom Collection Import</source>
        <translation>导入 Lightroom 收藏夹</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Put inside a Collection</source>
        <translation>放入收藏夹</translation>
    </message>
    <message>
        <source>New Collection name</source>
        <translation>新收藏夹名称</translation>
    </message>
    <message>
        <source>Please enter a collection name</source>
        <translation>请输入收藏夹名称</translation>
    </message>
</context>
<context>
    <name>DaemonMessageBox</name>
    <message>
        <source>Remember my choice</source>
        <translation>记住我的选择</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
</context>
<context>
    <name>DaemonWidget</name>
    <message>
        <source>No ongoing process.</source>
        <translation>当前没有处理任务。</translation>
    </message>
    <message>
        <source>Processing failed.</source>
        <translation>处理失败。</translation>
    </message>
    <message>
        <source>More details in the application.</source>
        <translation>详情请见应用程序。</translation>
    </message>
    <message>
        <source>%1 images processed</source>
        <translation>已处理 %1 张图像</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>完成于 %1</translation>
    </message>
    <message>
        <source>%1 images pending to process…</source>
        <translation>%1 张图像等待处理…</translation>
    </message>
    <message>
        <source>%1 images to process…</source>
        <translation>还有 %1 张图像要处理…</translation>
    </message>
    <message>
        <source>%1 images done</source>
        <translation>已完成 %1 张</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 个错误</translation>
    </message>
    <message>
        <source>Cancelled on %1</source>
        <translation>已于 %1 取消</translation>
    </message>
</context>
<context>
    <name>DestinationWidget</name>
    <message>
        <source>Destination</source>
        <translation>目标位置</translation>
    </message>
    <message>
        <source>Original image(s) folder</source>
        <translation>原始图像文件夹</translation>
    </message>
    <message>
        <source>in Subfolder</source>
        <translation>子文件夹</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>自定义文件夹</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
</context>
<context>
    <name>DoneWidget</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>EditRenamingPresetWindow</name>
    <message>
        <source>Filename preview</source>
        <translation>文件名预览</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Advanced batch rename</source>
        <translation>高级批量重命名</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Composition</source>
        <translation>组成</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Manage preset</source>
        <translation>管理预设</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Date and counter</source>
        <translation>日期和序号</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>元数据</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>当前：</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>新名称：</translation>
    </message>
    <message>
        <source>Save current settings as new preset</source>
        <translation>将当前设置存为新预设</translation>
    </message>
    <message>
        <source>Restore default preset settings</source>
        <translation>恢复默认预设</translation>
    </message>
    <message>
        <source>Update current</source>
        <translation>更新当前预设</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>删除预设</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>What went wrong?</source>
        <translation>出了什么问题？</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>为什么处理需要这么久？</translation>
    </message>
    <message>
        <source>You chose the &quot;KLAR&quot; option to process some of your photos.</source>
        <translation>您选择了“KLAR”选项来处理部分照片。</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive KLAR noise reduction, which performs an in-depth analysis of your photos to give you the very best image quality, especially in low light situations.</source>
        <translation>此选项采用 Arvo 独有的 KLAR 降噪技术，通过深入分析照片带来最佳画质，在弱光环境下尤为出色。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>为什么处理需要这么久？</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR&quot; option to process some of your photos.</source>
        <translation>您选择了“NeoKLAR”选项来处理部分照片。</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive NeoKLAR demosaicing and denoising, which uses brand-new deep learning technology.</source>
        <translation>此选项采用 Arvo 独有的 NeoKLAR 去马赛克和降噪技术，基于全新的深度学习技术。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>为什么处理需要这么久？</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM&quot; option to process some of your photos.</source>
        <translation>您选择了“NeoKLAR QM”选项来处理部分照片。</translation>
    </message>
    <message>
        <source>NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. Its effect can be previewed only in the magnifier, and it increases the processing time significantly, depending on your configuration.</source>
        <translation>NeoKLAR QM：NeoKLAR 的增强版，可呈现更多细节。其效果只能在放大镜中预览，且视电脑配置而定，处理时间会明显增加。</translation>
    </message>
    <message>
        <source>More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in the magnifier and significantly increases the processing time, depending on your configuration.</source>
        <translation>是 NeoKLAR 的增强版，可呈现更多细节。其效果只能在放大镜中预览，且视电脑配置而定，处理时间会明显增加。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM2s</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>为什么处理需要这么久？</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM2s&quot; option to process some of your photos.</source>
        <translation>您选择了“NeoKLAR QM2s”选项来处理部分照片。</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster results with finer details, while keeping the high-quality noise reduction that your photos deserve. It makes full use of your graphics card to accelerate the enhancement of your images, from the first to the last.</source>
        <translation>NeoKLAR QM2s 借助先进的 AI 和深度学习，在去马赛克、噪点处理和分析方面均超越 NeoKLAR。它速度更快、细节更精细，同时保持照片应有的高品质降噪，并充分利用显卡，加速每一张图像的优化。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNorv</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>为什么处理需要这么久？</translation>
    </message>
    <message>
        <source>You chose the &quot;Norv&quot; option to process some of your photos.</source>
        <translation>您选择了“Norv”选项来处理部分照片。</translation>
    </message>
    <message>
        <source>This option is fast and still gives top image quality.</source>
        <translation>此选项速度快，同时仍能提供出色的画质。</translation>
    </message>
</context>
<context>
    <name>ExportToApplication</name>
    <message>
        <source>Open %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Application files</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>Select software</source>
        <translation>选择软件</translation>
    </message>
</context>
<context>
    <name>ExportToApplicationDlg</name>
    <message>
        <source>Export to application</source>
        <translation>导出到应用程序</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Export &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photos&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;导出 &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; 张照片&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export original RAW file(s) too</source>
        <translation>同时导出原始 RAW 文件</translation>
    </message>
    <message>
        <source>Some of the RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>部分所选 RAW 文件尚未处理，将作为原始图像导出。</translation>
    </message>
    <message>
        <source>The RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>所选 RAW 文件尚未处理，将作为原始图像导出。</translation>
    </message>
    <message>
        <source>Export to...</source>
        <translation>导出到...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>FilePreviewContainer</name>
    <message>
        <source>Selected</source>
        <translation>已选择</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>Scroll on photo to Zoom-In or Zoom-Out</source>
        <translation>在照片上滚动即可放大或缩小</translation>
    </message>
    <message>
        <source>Split view is only available for processed images</source>
        <translation>分割视图仅适用于已处理的图像</translation>
    </message>
    <message>
        <source>Toggle view is only available for processed images</source>
        <translation>切换视图仅适用于已处理的图像</translation>
    </message>
    <message>
        <source>Before/after processing split view</source>
        <translation>处理前后分割视图</translation>
    </message>
    <message>
        <source>Exit split view to access toggle view</source>
        <translation>退出分割视图后才能使用切换视图</translation>
    </message>
    <message>
        <source>Before/after toggle view</source>
        <translation>处理前后切换视图</translation>
    </message>
    <message>
        <source>Original RAW</source>
        <translation>原始 RAW</translation>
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
        <translation>不再显示</translation>
    </message>
</context>
<context>
    <name>FullViewWidget</name>
    <message>
        <source>Full view</source>
        <translation>完整视图</translation>
    </message>
</context>
<context>
    <name>LightroomPluginInstaller</name>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;is successfully installed!</source>
        <translation>适用于 Adobe Lightroom Classic 的&lt;br&gt;%1 插件已成功安装！</translation>
    </message>
    <message>
        <source>You can now initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>现在可以直接从 Adobe Lightroom Classic&lt;br&gt;开始处理 RAW 图像。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;failed to install</source>
        <translation>适用于 Adobe Lightroom Classic 的&lt;br&gt;%1 插件安装失败</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Please contact our &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;support team&lt;/a&gt; for further&lt;br&gt;assistance.&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;如需进一步帮助，&lt;br&gt;请联系我们的&lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;支持团队&lt;/a&gt;。&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install %1 plug-in for Adobe Lightroom&lt;br&gt;Classic</source>
        <translation>安装适用于 Adobe Lightroom Classic 的&lt;br&gt;%1 插件</translation>
    </message>
    <message>
        <source>It will allow you to initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>安装后即可直接从 Adobe Lightroom Classic&lt;br&gt;开始处理 RAW 图像。</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MetaDataWidget</name>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
</context>
<context>
    <name>NamingBehaviorDialog</name>
    <message>
        <source>&quot;%1&quot; already exists. Do you wish to overwrite the existing file or use unique name?</source>
        <translation>“%1”已存在。要覆盖现有文件还是使用唯一名称？</translation>
    </message>
    <message>
        <source>%1 files with the same names already exist. Do you wish to overwrite the existing files or use unique names?</source>
        <translation>已存在 %1 个同名文件。要覆盖现有文件还是使用唯一名称？</translation>
    </message>
    <message>
        <source>Use unique name</source>
        <translation>使用唯一名称</translation>
    </message>
    <message>
        <source>Use unique names</source>
        <translation>使用唯一名称</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsAutoCrop</name>
    <message>
        <source>Image cropped to original ratio</source>
        <translation>按原始比例裁剪</translation>
    </message>
    <message>
        <source>Maximum rectangle</source>
        <translation>最大矩形</translation>
    </message>
    <message>
        <source>Complete image area</source>
        <translation>完整图像区域</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsLensSoftness</name>
    <message>
        <source>Soft</source>
        <translation>柔和</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>强</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>极强</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateDialog</name>
    <message>
        <source>Skip this update</source>
        <translation>跳过此更新</translation>
    </message>
    <message>
        <source>The release notes of this update cannot be shown.</source>
        <translation>无法显示此更新的发行说明。</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateReply</name>
    <message>
        <source>Your version of %1
is up to date</source>
        <translation>您的 %1
已是最新版本</translation>
    </message>
    <message>
        <source>All good!</source>
        <translation>一切就绪！</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>抱歉！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>ProcessSettings</name>
    <message>
        <source>Process Settings</source>
        <translation>处理设置</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>原始文件夹</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>子文件夹</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>加入队列</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>立即处理</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Corrections</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising:</source>
        <translation>RAW 处理与降噪：</translation>
    </message>
    <message>
        <source>Optical Corrections:</source>
        <translation>光学校正：</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>检测到光学模块存在问题：</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;请点击此处修复。&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Advanced Settings:</source>
        <translation>高级设置：</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>目标位置：</translation>
    </message>
    <message>
        <source>File Renaming:</source>
        <translation>文件重命名：</translation>
    </message>
    <message>
        <source>Export to application:</source>
        <translation>导出到应用程序：</translation>
    </message>
    <message>
        <source>Lightroom Collection Import:</source>
        <translation>导入 Lightroom 收藏夹：</translation>
    </message>
</context>
<context>
    <name>ProcessingGroup</name>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Force details</source>
        <translation>强化细节</translation>
    </message>
    <message>
        <source>Chrominance</source>
        <translation>色度</translation>
    </message>
    <message>
        <source>Low freq.</source>
        <translation>低频</translation>
    </message>
    <message>
        <source>Dead pixels</source>
        <translation>坏点</translation>
    </message>
    <message>
        <source>Maze</source>
        <translation>迷宫纹</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising</source>
        <translation>RAW 处理与降噪</translation>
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
        <translation>NeoKLAR QM2s 目前不支持 X-Trans RAW 文件，将改用 NeoKLAR QM</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Estimated processing time:</source>
        <translation>预计处理时间：</translation>
    </message>
    <message>
        <source>An estimation time will be available here after analysing the results of this first processing</source>
        <translation>分析首次处理的结果后，此处将显示预计时间</translation>
    </message>
    <message>
        <source>The processing time is going to exceed 120 minutes. To reduce processing time please change the method or select less picture</source>
        <translation>处理时间将超过 120 分钟。如需缩短，请更改处理方式或减少所选图像</translation>
    </message>
</context>
<context>
    <name>ProcessingPreview</name>
    <message>
        <source>Auto update preview</source>
        <translation>自动更新预览</translation>
    </message>
    <message>
        <source>Enable Auto Preview mode to automatically update your preview as you adjust parameters.
Activate this option now or later in the application preferences.</source>
        <translation>启用自动预览后，调整参数时预览会自动更新。
可立即启用，也可稍后在首选项中启用。</translation>
    </message>
    <message>
        <source>Lumivo Preview (only for JPEG)</source>
        <translation>Lumivo 预览（仅限 JPEG）</translation>
    </message>
    <message>
        <source>Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of your image, and adjust the settings according to your needs.
Note: Lumivo can only be applied to JPEG output</source>
        <translation>打开 Lumivo 预览，即可查看此功能如何平衡图像的整体曝光，并按需调整设置。
注意：Lumivo 仅适用于 JPEG 输出</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>加入队列</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>立即处理</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewBottomBar</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>已选 %1 张，共 %2 张</translation>
    </message>
    <message>
        <source>● Preview not updated</source>
        <translation>● 预览未更新</translation>
    </message>
    <message>
        <source>● Preview updated</source>
        <translation>● 预览已更新</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewWidget</name>
    <message>
        <source>Original RAW</source>
        <translation>原始 RAW</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueContextMenu</name>
    <message>
        <source>Process next</source>
        <translation>下一个处理</translation>
    </message>
    <message>
        <source>Process Last (end of queue)</source>
        <translation>最后处理（移至队尾）</translation>
    </message>
    <message>
        <source>Remove from Queue</source>
        <translation>从队列中移除</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>Show in Explorer</source>
        <translation>在文件管理器中显示</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemDelegate</name>
    <message>
        <source>image</source>
        <translation>张图像</translation>
    </message>
    <message>
        <source>images</source>
        <translation>张图像</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (currently processing %4/%2)</source>
        <translation>批次 %1 - %2 %3（正在处理 %4/%2）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (pending process)</source>
        <translation>批次 %1 - %2 %3（等待处理）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processed %2/%2)</source>
        <translation>批次 %1 - %2 %3（已处理 %2/%2）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processing paused %4/%2)</source>
        <translation>批次 %1 - %2 %3（已暂停 %4/%2）</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTip</name>
    <message>
        <source>Processing settings for Batch #%1</source>
        <translation>批次 %1 的处理设置</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTipGenerator</name>
    <message>
        <source>RAW processing:</source>
        <translation>RAW 处理：</translation>
    </message>
    <message>
        <source>Lens Softness compensation ON:</source>
        <translation>镜头锐度补偿 开：</translation>
    </message>
    <message>
        <source>Lens Softness compensation OFF</source>
        <translation>镜头锐度补偿 关</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections ON:</source>
        <translation>Arvo 光学校正 开：</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections OFF</source>
        <translation>Arvo 光学校正 关</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>裁剪模式：</translation>
    </message>
    <message>
        <source>Output Format(s):</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Lumivo ON:</source>
        <translation>Lumivo 开：</translation>
    </message>
    <message>
        <source>Lumivo OFF</source>
        <translation>Lumivo 关</translation>
    </message>
    <message>
        <source>Destination Folder:</source>
        <translation>目标文件夹：</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>原始文件夹</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>子文件夹</translation>
    </message>
    <message>
        <source>File Renaming ON:</source>
        <translation>文件重命名 开：</translation>
    </message>
    <message>
        <source>File Renaming OFF</source>
        <translation>文件重命名 关</translation>
    </message>
    <message>
        <source>Export after processing:</source>
        <translation>处理后导出：</translation>
    </message>
    <message>
        <source>Export after processing OFF</source>
        <translation>处理后导出 关</translation>
    </message>
</context>
<context>
    <name>ProgressControls</name>
    <message>
        <source>Pause processing</source>
        <translation>暂停处理</translation>
    </message>
    <message>
        <source>Continue processing</source>
        <translation>继续处理</translation>
    </message>
    <message>
        <source>Cancel all Batches</source>
        <translation>取消所有批次</translation>
    </message>
</context>
<context>
    <name>ProgressErrorCounter</name>
    <message>
        <source>Show %1 error</source>
        <translation>显示 %1 个错误</translation>
    </message>
    <message>
        <source>Show %1 errors</source>
        <translation>显示 %1 个错误</translation>
    </message>
</context>
<context>
    <name>ProgressPainter</name>
    <message>
        <source>Processing</source>
        <translation>正在处理</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessBase</name>
    <message>
        <source>%1 %2 of %3</source>
        <translation>%1 %2 / %3</translation>
    </message>
    <message>
        <source>Processing paused</source>
        <translation>处理已暂停</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>打开目标文件夹</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>保存到：</translation>
    </message>
    <message>
        <source>Multiple paths</source>
        <translation>多个路径</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait until all files are processed</source>
        <translation>请等待所有文件处理完毕</translation>
    </message>
    <message>
        <source>Wait until all files are processed</source>
        <translation>等待所有文件处理完毕</translation>
    </message>
    <message>
        <source>Don&apos;t export after processing</source>
        <translation>处理后不导出</translation>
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
        <translation>抱歉，不支持此文件类型。请重试。</translation>
    </message>
    <message>
        <source>the input image could not be found.</source>
        <translation>找不到原始图像。</translation>
    </message>
    <message>
        <source>there&apos;s no more space on the destination drive.</source>
        <translation>目标驱动器空间不足。</translation>
    </message>
    <message>
        <source>the destination folder is write protected.</source>
        <translation>目标文件夹有写保护。</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be found.</source>
        <translation>找不到目标文件夹。</translation>
    </message>
    <message>
        <source>a processing error occurred.</source>
        <translation>处理时出错。</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be created.</source>
        <translation>无法创建目标文件夹。</translation>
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
        <translation>yyyy年M月d日 hh:mm:ss</translation>
    </message>
</context>
<context>
    <name>RecentFavoritesWidget</name>
    <message>
        <source>Favorite paths</source>
        <translation>收藏的路径</translation>
    </message>
    <message>
        <source>Click on the star in front of a path url to add it to your favorites. </source>
        <translation>点击路径前的星标即可收藏该路径。</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Click on “browse” to select a folder</source>
        <translation>点击“浏览”选择文件夹</translation>
    </message>
</context>
<context>
    <name>RemovePhotosDialog</name>
    <message>
        <source>If you continue the selected photos will be removed from the %1 library.
 Original RAW files remain on disk.</source>
        <translation>如果继续，所选照片将从 %1 图库中移除。
原始 RAW 文件仍保留在磁盘上。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>RenamePresetPopup</name>
    <message>
        <source>New Preset</source>
        <translation>新建预设</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>RenamingPresetsModel</name>
    <message>
        <source>Date(YYYYMMDD)-File Name</source>
        <translation>日期(YYYYMMDD)-文件名</translation>
    </message>
    <message>
        <source>File Name-Sequence(001)</source>
        <translation>文件名-序号(001)</translation>
    </message>
    <message>
        <source>File Name-Processing Method</source>
        <translation>文件名-处理方式</translation>
    </message>
    <message>
        <source>File Name-Date(YYYYMMDD)-Processing Method</source>
        <translation>文件名-日期(YYYYMMDD)-处理方式</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1（已编辑）</translation>
    </message>
</context>
<context>
    <name>ResultCommands</name>
    <message>
        <source>%1 could not be started, so no photo was handed over to it. Check that it is still installed, or choose another one.</source>
        <translation>无法启动 %1，因此没有向其移交任何照片。请检查该应用程序是否仍已安装，或选择其他应用程序。</translation>
    </message>
</context>
<context>
    <name>ShowCpuFallbackMessage</name>
    <message>
        <source>Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up some memory.</source>
        <translation>检测到 GPU 内存不足。NeoKLAR 或 NeoKLAR QM 至少需要 {%1} MB 可用 GPU 内存。如果继续，ARVO Brisa 本次运行将改用 CPU 处理（导出时间会增加）。您也可以关闭不必要的应用并重新启动 ARVO Brisa 以释放内存。</translation>
    </message>
    <message>
        <source>Low GPU memory detected</source>
        <translation>检测到 GPU 内存不足</translation>
    </message>
    <message>
        <source>Quit Arvo Brisa</source>
        <translation>退出 Arvo Brisa</translation>
    </message>
    <message>
        <source>Continue on CPU</source>
        <translation>使用 CPU 继续</translation>
    </message>
</context>
<context>
    <name>TokensData</name>
    <message>
        <source>Filename</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Filename number suffix</source>
        <translation>文件名编号后缀</translation>
    </message>
    <message>
        <source>Filename with extension</source>
        <translation>带扩展名的文件名</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>文件夹名称</translation>
    </message>
    <message>
        <source>Original Filename</source>
        <translation>原始文件名</translation>
    </message>
    <message>
        <source>Original number suffix</source>
        <translation>原始编号后缀</translation>
    </message>
    <message>
        <source>Sequence #(00001)</source>
        <translation>序号（00001）</translation>
    </message>
    <message>
        <source>Sequence #(0001)</source>
        <translation>序号（0001）</translation>
    </message>
    <message>
        <source>Sequence #(001)</source>
        <translation>序号（001）</translation>
    </message>
    <message>
        <source>Sequence #(01)</source>
        <translation>序号（01）</translation>
    </message>
    <message>
        <source>Sequence #(1)</source>
        <translation>序号（1）</translation>
    </message>
    <message>
        <source>Date (DD)</source>
        <translation>日期（DD）</translation>
    </message>
    <message>
        <source>Date (MM)</source>
        <translation>日期（MM）</translation>
    </message>
    <message>
        <source>Date (Mon)</source>
        <translation>日期（月份缩写）</translation>
    </message>
    <message>
        <source>Date (Month)</source>
        <translation>日期（月份）</translation>
    </message>
    <message>
        <source>Date (Month DD, YYYY)</source>
        <translation>日期（月份 DD, YYYY）</translation>
    </message>
    <message>
        <source>Date (YY)</source>
        <translation>日期（YY）</translation>
    </message>
    <message>
        <source>Date (YYMMDD)</source>
        <translation>日期（YYMMDD）</translation>
    </message>
    <message>
        <source>Date (YYYY)</source>
        <translation>日期（YYYY）</translation>
    </message>
    <message>
        <source>Date (YYYYMMDD)</source>
        <translation>日期（YYYYMMDD）</translation>
    </message>
    <message>
        <source>Hour (HH)</source>
        <translation>小时（HH）</translation>
    </message>
    <message>
        <source>Minute (MM)</source>
        <translation>分钟（MM）</translation>
    </message>
    <message>
        <source>Second (SS)</source>
        <translation>秒（SS）</translation>
    </message>
    <message>
        <source>Time (HH-MM-SS)</source>
        <translation>时间（HH-MM-SS）</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>相机型号</translation>
    </message>
    <message>
        <source>Camera Brand</source>
        <translation>相机品牌</translation>
    </message>
    <message>
        <source>City</source>
        <translation>城市</translation>
    </message>
    <message>
        <source>Copyright Notice</source>
        <translation>版权声明</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>国家/地区</translation>
    </message>
    <message>
        <source>Country (image)</source>
        <translation>国家/地区（图像）</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>创作者</translation>
    </message>
    <message>
        <source>Creator Job&apos;s title</source>
        <translation>创作者职务</translation>
    </message>
    <message>
        <source>Credit Line</source>
        <translation>署名</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Description Writer</source>
        <translation>说明作者</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光时间</translation>
    </message>
    <message>
        <source>Exposure Bias</source>
        <translation>曝光补偿</translation>
    </message>
    <message>
        <source>Exposure Program</source>
        <translation>曝光程序</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>闪光灯</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>焦距</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>光圈</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>大标题</translation>
    </message>
    <message>
        <source>Intellectual Genre</source>
        <translation>体裁</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>指示</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>ISO country Code</source>
        <translation>ISO 国家/地区代码</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>作业标识</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>地点</translation>
    </message>
    <message>
        <source>Metering Mode</source>
        <translation>测光模式</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>电话</translation>
    </message>
    <message>
        <source>Processing method</source>
        <translation>处理方式</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>邮政编码</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>星级</translation>
    </message>
    <message>
        <source>Rights usage terms</source>
        <translation>权利使用条款</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>软件</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>State</source>
        <translation>省/州</translation>
    </message>
    <message>
        <source>State (image)</source>
        <translation>省/州（图像）</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
</context>
<context>
    <name>ToolTipOpticalCorrections</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Softness&lt;/span&gt; let&apos;s you adjust the strength of sharpening and finest details restitution in the image from Mild to Strong.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;镜头锐度补偿&lt;/span&gt;可调整锐化和细节还原的强度，从柔和到强。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetting&lt;/span&gt; let&apos;s you correct image corners that are softer and darker than the center.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;暗角&lt;/span&gt;可校正比中心更柔、更暗的图像边角。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatic aberration&lt;/span&gt; let&apos;s you correct color artifacts that appear especially on transitions between dark and bright zones.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;色差&lt;/span&gt;可校正主要出现在明暗交界处的色边。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Distortion&lt;/span&gt; let&apos;s you correct geometric distortion introduced by the lens (straight lines curving).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;镜头畸变&lt;/span&gt;可校正镜头造成的几何变形（直线弯曲）。</translation>
    </message>
    <message>
        <source>Constrain crop to image (keeps the largest image area once distortion correction has been applied.)</source>
        <translation>最大矩形（校正畸变后保留最大的图像区域）</translation>
    </message>
    <message>
        <source>Keep original ratio (crops image from the center while respecting original image ratio.)</source>
        <translation>按原始比例裁剪（保持原始比例，从中心裁剪图像）</translation>
    </message>
    <message>
        <source>No crop (maximum field of view with black areas resulting from distortion correction.</source>
        <translation>完整图像区域（视野最大，但会留下畸变校正产生的黑边）</translation>
    </message>
    <message>
        <source>Which optical corrections should I choose?</source>
        <translation>应该选择哪些光学校正？</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputFormatAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; gives you more adjustment and correction options in Lightroom, but it generates a very heavy file (about 80MB).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; 在 Lightroom 中有更大的调整和校正空间，但文件很大（约 80 MB）。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; gives you a lighter output (about 5MB) and is preferred when you want an image you can use and share immediately.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; 文件较小（约 5 MB），适合需要立即使用和分享的图像。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; gives you a lossless output of the best quality, good for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits according to the depth of information you want.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; 提供最佳画质的无损输出，适合存档或后续编辑，但文件非常大（约 150 MB）。请根据所需位深选择 8 位或 16 位。</translation>
    </message>
    <message>
        <source>Which output format should I choose?</source>
        <translation>应该选择哪种输出格式？</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputSizeAction</name>
    <message>
        <source>About estimated export size</source>
        <translation>关于预计导出大小</translation>
    </message>
    <message>
        <source>The estimated export size is based on the total number of images selected, their resolutions, the scene identified and the output format selected for the processing.</source>
        <translation>预计导出大小根据所选图像的数量、分辨率、识别出的场景以及所选输出格式计算。</translation>
    </message>
</context>
<context>
    <name>ToolTipProcessingTypeAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; is perfectly well suited for images taken in normal lighting conditions, and uses the simpler but still efficient Norv noise reduction.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; 非常适合正常光线下拍摄的图像，采用更简单但依然高效的 Norv 降噪。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; gives outstanding results for low light images thanks to Arvo&apos;s exclusive KLAR noise reduction, but takes a longer time to process.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; 凭借 Arvo 独有的 KLAR 降噪，处理弱光图像效果出众，但耗时更长。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; gives breath-taking results for thanks to Arvo&apos;s exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; 凭借 Arvo 独有的 NeoKLAR 深度学习技术带来惊艳的效果，快速处理需要中高端 GPU。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; 借助先进的 AI 和深度学习，在去马赛克、噪点处理和分析方面均超越 NeoKLAR。它速度更快、效果更出色，在保持高品质降噪的同时提取更精细的细节，并充分发挥显卡性能来加速图像优化。</translation>
    </message>
    <message>
        <source>Which option should I choose?</source>
        <translation>应该选择哪个选项？</translation>
    </message>
    <message>
        <source>The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and NeoKLAR QM2s lies in the denoising method used:</source>
        <translation>Norv、KLAR、NeoKLAR、NeoKLAR QM 和 NeoKLAR QM2s 的区别在于所用的降噪方式：</translation>
    </message>
</context>
<context>
    <name>UiFileViewContainer</name>
    <message>
        <source>Fit zoom</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>100% zoom</source>
        <translation>100% 缩放</translation>
    </message>
</context>
<context>
    <name>WarningWidget</name>
    <message>
        <source>Dismiss</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started to show this page. To see it, copy its address into a web browser:</source>
        <translation>无法启动网页浏览器来显示此页面。要查看它，请将其地址复制到网页浏览器中：</translation>
    </message>
</context>
<context>
    <name>WebViewOnboardingDialog</name>
    <message>
        <source>Every time</source>
        <translation>每次</translation>
    </message>
    <message>
        <source>Once a week</source>
        <translation>每周一次</translation>
    </message>
    <message>
        <source>For updates only</source>
        <translation>仅在更新时</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Show on startup:</source>
        <translation>启动时显示：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>XTransImagesMessageBox</name>
    <message>
        <source>%1 of %2 images will be processed using %3 RAW&lt;br&gt;processing method</source>
        <translation>%2 张图像中有 %1 张将使用&lt;br&gt;%3 RAW 处理方式进行处理</translation>
    </message>
    <message>
        <source>Fuji camera’s RAW files are currently not supported by&lt;br&gt;%1 RAW processing methods.</source>
        <translation>%1 RAW 处理方式&lt;br&gt;目前不支持富士相机的 RAW 文件。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ZoomComboBox</name>
    <message>
        <source>Select zoom factor from the list</source>
        <translation>从列表中选择缩放比例</translation>
    </message>
</context>
<context>
    <name>tiffQualityToString</name>
    <message>
        <source>8-Bit</source>
        <translation>8 位</translation>
    </message>
    <message>
        <source>8-Bit Compressed</source>
        <translation>8 位压缩</translation>
    </message>
    <message>
        <source>16-Bit</source>
        <translation>16 位</translation>
    </message>
    <message>
        <source>16-Bit Compressed</source>
        <translation>16 位压缩</translation>
    </message>
</context>
<context>
    <name>uiOrbilineUpdateDialog</name>
    <message>
        <source>New update available</source>
        <translation>有可用的更新</translation>
    </message>
    <message>
        <source>An update is available for %1</source>
        <translation>%1 有可用的更新</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>稍后提醒</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
</context>
</TS>
