<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>ARVO_Brisav4::CMessageBox</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>アドレスをコピー</translation>
    </message>
</context>
<context>
    <name>AbstractAppUpdateService</name>
    <message>
        <source>No update server is set up.</source>
        <translation>アップデートサーバーが設定されていません。</translation>
    </message>
    <message>
        <source>The update server&apos;s answer could not be read.</source>
        <translation>アップデートサーバーの応答を読み取れませんでした。</translation>
    </message>
</context>
<context>
    <name>ActionRequiredMessageBox</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>今後表示しない</translation>
    </message>
</context>
<context>
    <name>AddingFilesErrorMessage</name>
    <message>
        <source>Sorry!</source>
        <translation>申し訳ありません</translation>
    </message>
    <message>
        <source>%1 of %2 image(s) could not be imported.</source>
        <translation>%2 枚中 %1 枚の画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>These images are either not supported or already processed in %1, or the files might be corrupted</source>
        <translation>これらの画像は、未対応の形式か、%1 で処理済みか、ファイルが破損している可能性があります</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have no permission to read these files.</source>
        <translation>これらのファイルを読み取る権限がありません。</translation>
    </message>
    <message>
        <source>You have no permission to read %1.</source>
        <translation>%1 を読み取る権限がありません。</translation>
    </message>
    <message>
        <source>The names of these files are not UTF-8: rename them to import them.</source>
        <translation>これらのファイルの名前は UTF-8 ではありません。読み込むには名前を変更してください。</translation>
    </message>
    <message>
        <source>The names of %1 are not UTF-8: rename them to import them.</source>
        <translation>%1 の名前は UTF-8 ではありません。読み込むには名前を変更してください。</translation>
    </message>
</context>
<context>
    <name>BottomToolBar</name>
    <message>
        <source>Process with Preview</source>
        <translation>プレビューして処理</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>処理</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>最適化中</translation>
    </message>
    <message>
        <source>Optimized</source>
        <translation>最適化済み</translation>
    </message>
    <message>
        <source>Hide Queue</source>
        <translation>キューを隠す</translation>
    </message>
    <message>
        <source>Show Queue</source>
        <translation>キューを表示</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>ビルド</translation>
    </message>
    <message>
        <source>64 bits</source>
        <translation>64 ビット</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>An external drive or SD card with photos was detected.
Do you want to open it in %1?</source>
        <translation>写真の入った外部ドライブまたは SD カードを検出しました。
%1 で開きますか？</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 を終了</translation>
    </message>
</context>
<context>
    <name>CArvoImageWrapper</name>
    <message>
        <source>This image cannot be processed since it was taken with a camera that is not supported by this version of %1.</source>
        <translation>このバージョンの %1 が対応していないカメラで撮影されているため、この画像は処理できません。</translation>
    </message>
</context>
<context>
    <name>CAuxiliaryProgressProcessingDialog</name>
    <message>
        <source>Processing</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>処理済み</translation>
    </message>
</context>
<context>
    <name>CBaseAuxiliaryApplication</name>
    <message>
        <source>%1 is currently busy processing images. You may import a new images after the current process is finished.</source>
        <translation>%1 は画像を処理中です。現在の処理が終わってから新しい画像を読み込んでください。</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>申し訳ありません</translation>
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
        <translation>該当なし（補正は適用されません）</translation>
    </message>
    <message>
        <source>Please wait a moment, the modules are downloading...</source>
        <translation>モジュールをダウンロード中です。お待ちください...</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>インターネット未接続</translation>
    </message>
    <message>
        <source>The download failed because the file cannot be written on disk.</source>
        <translation>ディスクに書き込めないため、ダウンロードに失敗しました。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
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
        <translation>待機中...</translation>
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
        <translation>削除するファイルを選択してください</translation>
    </message>
    <message>
        <source>Delete selected files</source>
        <translation>選択したファイルを削除</translation>
    </message>
    <message>
        <source>Select files to delete</source>
        <translation>削除するファイルを選択</translation>
    </message>
</context>
<context>
    <name>CEDevice</name>
    <message>
        <source>Auto selection</source>
        <translation>自動選択</translation>
    </message>
    <message>
        <source>Use CPU Only</source>
        <translation>CPU のみ使用</translation>
    </message>
</context>
<context>
    <name>CFileDataContextMenu</name>
    <message>
        <source>Process file(s)</source>
        <translation>ファイルを処理</translation>
    </message>
    <message>
        <source>Compare processing results</source>
        <translation>処理結果を比較</translation>
    </message>
    <message>
        <source>Export to application</source>
        <translation>アプリケーションに書き出し</translation>
    </message>
    <message>
        <source>Export %1 photo(s) to application</source>
        <translation>%1 枚の写真をアプリケーションに書き出し</translation>
    </message>
    <message>
        <source>Display in Explorer</source>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Display %1 in Explorer</source>
        <translation>%1 をファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>写真を除去</translation>
    </message>
    <message>
        <source>Remove %1 photo(s)</source>
        <translation>%1 枚の写真を除去</translation>
    </message>
    <message>
        <source>Rename Original RAW file(s)</source>
        <translation>元の RAW ファイルの名前を変更</translation>
    </message>
</context>
<context>
    <name>CFileDataModelDelegate</name>
    <message>
        <source>Processed</source>
        <translation>処理済み</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>拡大</translation>
    </message>
</context>
<context>
    <name>CFilePreviewWidget</name>
    <message>
        <source>Preview is unavailable for current image...</source>
        <translation>この画像はプレビューできません...</translation>
    </message>
</context>
<context>
    <name>CFilmStripWidget</name>
    <message>
        <source>Copy all settings</source>
        <translation>すべての設定をコピー</translation>
    </message>
    <message>
        <source>Paste all settings</source>
        <translation>すべての設定をペースト</translation>
    </message>
</context>
<context>
    <name>CImageSaveErrorPopup</name>
    <message>
        <source>%1 images couldn&apos;t be saved as </source>
        <translation>%1 枚の画像を保存できませんでした：</translation>
    </message>
    <message>
        <source>1 image couldn&apos;t be processed as </source>
        <translation>1 枚の画像を処理できませんでした：</translation>
    </message>
</context>
<context>
    <name>CImportButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to process</source>
        <translation>処理するファイルを選択してください</translation>
    </message>
    <message>
        <source>Select files to process</source>
        <translation>処理するファイルを選択</translation>
    </message>
</context>
<context>
    <name>CImportConfigExport</name>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>Export with original RAW file(s)</source>
        <translation>元の RAW ファイルも書き出す</translation>
    </message>
</context>
<context>
    <name>CImportConfigFileRenaming</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>File Renaming</source>
        <translation>ファイル名の変更</translation>
    </message>
    <message>
        <source>File renaming</source>
        <translation>ファイル名を変更</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>File Name Preview:</source>
        <translation>ファイル名の例：</translation>
    </message>
</context>
<context>
    <name>CImportConfigOpticalCorrections</name>
    <message>
        <source>Optical Corrections</source>
        <translation>光学補正</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>光学モジュールに問題があります：</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;ここをクリックして解決してください。&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Lens Softness compensation</source>
        <translation>レンズシャープネス</translation>
    </message>
    <message>
        <source>Vignetting</source>
        <translation>周辺光量</translation>
    </message>
    <message>
        <source>Chromatic aberration</source>
        <translation>色収差</translation>
    </message>
    <message>
        <source>Lens distortion</source>
        <translation>歪曲収差</translation>
    </message>
</context>
<context>
    <name>CImportConfigOutputFormat</name>
    <message>
        <source>8-bit</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>8-bit compressed</source>
        <translation>8 bit 圧縮</translation>
    </message>
    <message>
        <source>16-bit</source>
        <translation>16 bit</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>出力形式</translation>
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
        <translation>必要な容量：%1</translation>
    </message>
</context>
<context>
    <name>CLRApplication</name>
    <message>
        <source>Done!</source>
        <translation>完了しました</translation>
    </message>
    <message>
        <source>Thank you for using %1 plug-in!</source>
        <translation>%1 プラグインをご利用いただきありがとうございます。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>An error occurred while launching %1 plug-in.</source>
        <translation>%1 プラグインの起動中にエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>CLanguageManager</name>
    <message>
        <source>language name</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>language number</source>
        <translation>1041</translation>
    </message>
</context>
<context>
    <name>CLocalDriveController</name>
    <message>
        <source>Add photos</source>
        <translation>写真を追加</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Adding files</source>
        <translation>ファイルを追加中</translation>
    </message>
</context>
<context>
    <name>CLocalDriveView</name>
    <message>
        <source>No image meets your filtering criteria</source>
        <translation>フィルター条件に一致する画像はありません</translation>
    </message>
    <message>
        <source>Add RAW files to Lightbox</source>
        <translation>RAW ファイルを追加</translation>
    </message>
    <message>
        <source>You can also drag &amp; drop
images directly here</source>
        <translation>画像をここに直接
ドラッグ＆ドロップすることもできます</translation>
    </message>
    <message>
        <source>New to %1?</source>
        <translation>%1 は初めてですか？</translation>
    </message>
    <message>
        <source>Click here to download sample files</source>
        <translation>サンプルファイルをダウンロード</translation>
    </message>
</context>
<context>
    <name>CNativeDialogs</name>
    <message>
        <source>Image Files</source>
        <translation>画像ファイル</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>ファイル名</translation>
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
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>NeoKLAR acceleration</source>
        <translation>NeoKLAR の高速化</translation>
    </message>
    <message>
        <source>Changing this setting requires %1 to be restarted.
Selecting partially supported GPUs (identified with *) might result in stuttering and/or errors. Unsupported GPUs are automatically disabled.</source>
        <translation>この設定を変更した場合は %1 の再起動が必要です。
一部のみ対応の GPU（* 印）を選択すると、動作のもたつきやエラーが発生することがあります。非対応の GPU は自動的に無効になります。</translation>
    </message>
    <message>
        <source>Processing Technologies</source>
        <translation>処理方式</translation>
    </message>
    <message>
        <source>Show legacy processing methods (Norvane and Klar)</source>
        <translation>従来の処理方式を表示（Norvane と Klar）</translation>
    </message>
    <message>
        <source>Arvo Brisa Widget</source>
        <translation>Arvo Brisa ウィジェット</translation>
    </message>
    <message>
        <source>Automatically show when an external drive/SD card is detected</source>
        <translation>外部ドライブや SD カードの検出時に自動で表示</translation>
    </message>
    <message>
        <source>Processing Preview</source>
        <translation>処理プレビュー</translation>
    </message>
    <message>
        <source>Enable automatic preview calculation</source>
        <translation>プレビューを自動で計算する</translation>
    </message>
    <message>
        <source>I agree to participate in the &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;product improvement program&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color: #000000;&quot;&gt;製品向上プログラム&lt;/span&gt;&lt;/a&gt;への参加に同意します</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Preferences could not be saved.</source>
        <translation>環境設定を保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>CPresetApplication</name>
    <message>
        <source>Processing failed to launch.</source>
        <translation>処理を開始できませんでした。</translation>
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
        <translation>%1時間%2分%3秒</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserMessagesManager</name>
    <message>
        <source>Your pictures have been processed and exported to %1</source>
        <translation>画像を処理し、%1 に書き出しました</translation>
    </message>
    <message>
        <source>What do you want to do next?</source>
        <translation>次の操作を選択してください</translation>
    </message>
    <message>
        <source>Processing done!</source>
        <translation>処理が完了しました</translation>
    </message>
    <message>
        <source>Export to ...</source>
        <translation>書き出し先...</translation>
    </message>
    <message>
        <source>View results</source>
        <translation>結果を表示</translation>
    </message>
    <message>
        <source>Go to Explorer</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>To browse more comfortably your optimised pictures, you can &lt;span style=&quot;font-family: RobotoBold;&quot;&gt;hide the unprocessed pictures&lt;/span&gt; using the filters available in the command bar.</source>
        <translation>コマンドバーのフィルターで&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;未処理の画像を非表示&lt;/span&gt;にすると、最適化した画像が見やすくなります。</translation>
    </message>
    <message>
        <source>Photos written before the processing was cancelled: %1 of %2.</source>
        <translation>処理がキャンセルされる前に書き出された写真: %2 枚中 %1 枚。</translation>
    </message>
    <message>
        <source>Photos of which not every format was written before the cancel: %1.</source>
        <translation>キャンセル前にすべての形式が書き出されなかった写真: %1 枚。</translation>
    </message>
    <message>
        <source>Photos written: %1 of %2.</source>
        <translation>書き出された写真: %2 枚中 %1 枚。</translation>
    </message>
    <message>
        <source>Photos that could not be written: %1. The error link at the bottom of the window tells what went wrong.</source>
        <translation>書き出せなかった写真: %1 枚。ウィンドウ下部のエラーリンクで原因を確認できます。</translation>
    </message>
    <message>
        <source>Those written have been exported to %1.</source>
        <translation>書き出された写真は %1 にエクスポートされました。</translation>
    </message>
    <message>
        <source>Processing cancelled</source>
        <translation>処理がキャンセルされました</translation>
    </message>
    <message>
        <source>Processing done with errors</source>
        <translation>処理はエラーありで完了しました</translation>
    </message>
    <message>
        <source>%1 could not be started, so no photo was handed over to it.</source>
        <translation>%1 を起動できなかったため、写真は渡されていません。</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they have been deleted, moved or replaced, or have left the lightbox.</source>
        <translation>この処理の結果を表示できません。削除、移動、置き換えされたか、ライトボックスから外れています。</translation>
    </message>
    <message>
        <source>The results of this processing cannot be shown: they are no longer where they were written.</source>
        <translation>この処理の結果を表示できません。書き込まれた場所にもうありません。</translation>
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
        <translation>書き込みできません</translation>
    </message>
    <message>
        <source>Cannot write to current location.</source>
        <translation>現在の場所には書き込めません。</translation>
    </message>
    <message>
        <source>Unprocessed</source>
        <translation>未処理</translation>
    </message>
    <message>
        <source>Awaiting processing</source>
        <translation>処理待ち</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>処理済み</translation>
    </message>
    <message>
        <source>You&apos;re importing a picture that &lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;will not be visible&lt;/span&gt; due to the filter applied to the gallery.&lt;br&gt;You can edit this filters in the command bar</source>
        <translation>読み込む画像は、ギャラリーに適用中のフィルターにより&lt;span style=&quot; font: 15px RobotoBold;&quot;&gt;表示されません&lt;/span&gt;。&lt;br&gt;フィルターはコマンドバーで変更できます</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Are you sure you want to proceed? This action cannot be undone.</source>
        <translation>続行してもよろしいですか？この操作は取り消せません。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Install plug-in for Adobe Lightroom Classic</source>
        <translation>Adobe Lightroom Classic 用プラグインをインストール</translation>
    </message>
    <message>
        <source>Show Adobe Lightroom Classic dialog</source>
        <translation>Adobe Lightroom Classic のダイアログを表示</translation>
    </message>
    <message>
        <source>Add photos to Lightbox</source>
        <translation>ライトボックスに写真を追加</translation>
    </message>
    <message>
        <source>Add all photos from folder</source>
        <translation>フォルダー内のすべての写真を追加</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo 光学モジュール</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>%1 Online User Guide</source>
        <translation>%1 オンラインユーザーガイド</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Supported Cameras &amp;&amp; Lenses</source>
        <translation>対応カメラとレンズ</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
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
        <translation>ライトボックスをクリア</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>You are currently processing images. Do you really want to quit and stop the current processing?</source>
        <translation>画像を処理中です。処理を中止して終了してもよろしいですか？</translation>
    </message>
    <message>
        <source>Select photo(s) in your Lightbox to create a Batch to process</source>
        <translation>ライトボックスで写真を選択して、処理するバッチを作成します</translation>
    </message>
    <message>
        <source>%1 of %2 selected</source>
        <translation>%2 枚中 %1 枚を選択</translation>
    </message>
    <message>
        <source>Unselect all</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
</context>
<context>
    <name>CQueueBrowserWindowAbstract</name>
    <message>
        <source>Exit full screen mode</source>
        <translation>全画面表示を終了</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面表示</translation>
    </message>
</context>
<context>
    <name>CRemainingTimer</name>
    <message>
        <source>About 1 second remaining</source>
        <translation>残り約 1 秒</translation>
    </message>
    <message>
        <source>About %1 seconds remaining</source>
        <translation>残り約 %1 秒</translation>
    </message>
    <message>
        <source>About 1 minute remaining</source>
        <translation>残り約 1 分</translation>
    </message>
    <message>
        <source>About %1 minutes remaining</source>
        <translation>残り約 %1 分</translation>
    </message>
    <message>
        <source>About 1 hour remaining</source>
        <translation>残り約 1 時間</translation>
    </message>
    <message>
        <source>Less than %1 hours remaining</source>
        <translation>残り %1 時間未満</translation>
    </message>
    <message>
        <source>About %1 hours remaining</source>
        <translation>残り約 %1 時間</translation>
    </message>
</context>
<context>
    <name>CRemovePhotosDialog</name>
    <message>
        <source>Remove %1 photo</source>
        <translation>%1 枚の写真を除去</translation>
    </message>
    <message>
        <source>Remove %1 photos</source>
        <translation>%1 枚の写真を除去</translation>
    </message>
</context>
<context>
    <name>CSelectButtonPopupAlerterAction</name>
    <message>
        <source>Unselect all thumbnails</source>
        <translation>すべてのサムネイルの選択を解除</translation>
    </message>
    <message>
        <source>Select all thumbnails (%1)</source>
        <translation>すべてのサムネイルを選択（%1）</translation>
    </message>
</context>
<context>
    <name>CViewInFinderButtonPopupAlerterAction</name>
    <message>
        <source>Please select files to reveal in Explorer</source>
        <translation>ファイルマネージャーで表示するファイルを選択してください</translation>
    </message>
    <message>
        <source>Select files to reveal in Explorer</source>
        <translation>ファイルマネージャーで表示するファイルを選択</translation>
    </message>
    <message>
        <source>Display selected files in Explorer</source>
        <translation>選択したファイルをファイルマネージャーで表示</translation>
    </message>
</context>
<context>
    <name>CafDialog</name>
    <message>
        <source>Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.
Note that sometimes multiple modules will be applicable to some of your images.
Please select, download and save the one that correspond to your gear.</source>
        <translation>お使いの機材に合わせた光学補正を適用するには、Arvo 光学モジュールが必要です。
画像によっては、複数のモジュールが該当することがあります。
お使いの機材に合うものを選択し、ダウンロードして保存してください。</translation>
    </message>
    <message>
        <source>Arvo Optical Module selection</source>
        <translation>Arvo 光学モジュールの選択</translation>
    </message>
    <message>
        <source>Arvo Optics Modules</source>
        <translation>Arvo 光学モジュール</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CafListItemWidget</name>
    <message>
        <source>CouldntDownloadCaf</source>
        <translation>モジュールをダウンロードできません</translation>
    </message>
    <message>
        <source>Currently used</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>ダウンロード済み</translation>
    </message>
    <message>
        <source>To be downloaded</source>
        <translation>未ダウンロード</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>インターネット未接続</translation>
    </message>
</context>
<context>
    <name>CafListWidget</name>
    <message>
        <source>Choose the equipment used to take %1 pictures like </source>
        <translation>%1 枚の撮影に使用した機材を選択 — 例 </translation>
    </message>
    <message>
        <source>Choose the equipment used to take </source>
        <translation>撮影に使用した機材を選択 — </translation>
    </message>
</context>
<context>
    <name>CircularProgressWidget</name>
    <message>
        <source>In pause</source>
        <translation>一時停止中</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>At the root level</source>
        <translation>最上位</translation>
    </message>
    <message>
        <source>Current collection</source>
        <translation>現在のコレクション</translation>
    </message>
    <message>
        <source>Lightroom Collection Import</source>
        <translation>Lightroom コレクションへの読み込み</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Put inside a Collection</source>
        <translation>コレクションに追加</translation>
    </message>
    <message>
        <source>New Collection name</source>
        <translation>新規コレクション名</translation>
    </message>
    <message>
        <source>Please enter a collection name</source>
        <translation>コレクション名を入力してください</translation>
    </message>
</context>
<context>
    <name>DaemonMessageBox</name>
    <message>
        <source>Remember my choice</source>
        <translation>この選択を記憶する</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
</context>
<context>
    <name>DaemonWidget</name>
    <message>
        <source>No ongoing process.</source>
        <translation>実行中の処理はありません。</translation>
    </message>
    <message>
        <source>Processing failed.</source>
        <translation>処理に失敗しました。</translation>
    </message>
    <message>
        <source>More details in the application.</source>
        <translation>詳細はアプリで確認できます。</translation>
    </message>
    <message>
        <source>%1 images processed</source>
        <translation>%1 枚を処理しました</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>%1 に完了</translation>
    </message>
    <message>
        <source>%1 images pending to process…</source>
        <translation>%1 枚が処理待ち…</translation>
    </message>
    <message>
        <source>%1 images to process…</source>
        <translation>残り %1 枚…</translation>
    </message>
    <message>
        <source>%1 images done</source>
        <translation>%1 枚完了</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>エラー %1 件</translation>
    </message>
    <message>
        <source>Cancelled on %1</source>
        <translation>%1 にキャンセル</translation>
    </message>
</context>
<context>
    <name>DestinationWidget</name>
    <message>
        <source>Destination</source>
        <translation>保存先</translation>
    </message>
    <message>
        <source>Original image(s) folder</source>
        <translation>元の画像のフォルダー</translation>
    </message>
    <message>
        <source>in Subfolder</source>
        <translation>サブフォルダー</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>指定フォルダー</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
</context>
<context>
    <name>DoneWidget</name>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>EditRenamingPresetWindow</name>
    <message>
        <source>Filename preview</source>
        <translation>ファイル名のプレビュー</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Advanced batch rename</source>
        <translation>ファイル名の一括変更（詳細）</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Composition</source>
        <translation>構成</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>トークン</translation>
    </message>
    <message>
        <source>Manage preset</source>
        <translation>プリセットを管理</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Date and counter</source>
        <translation>日付と連番</translation>
    </message>
    <message>
        <source>Metadata</source>
        <translation>メタデータ</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>変更前：</translation>
    </message>
    <message>
        <source>New:</source>
        <translation>変更後：</translation>
    </message>
    <message>
        <source>Save current settings as new preset</source>
        <translation>現在の設定を新規プリセットとして保存</translation>
    </message>
    <message>
        <source>Restore default preset settings</source>
        <translation>デフォルトのプリセットに戻す</translation>
    </message>
    <message>
        <source>Update current</source>
        <translation>現在のプリセットを更新</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>プリセットを削除</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>What went wrong?</source>
        <translation>エラーの内容</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>処理に時間がかかる理由</translation>
    </message>
    <message>
        <source>You chose the &quot;KLAR&quot; option to process some of your photos.</source>
        <translation>一部の写真の処理に「KLAR」が選択されています。</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive KLAR noise reduction, which performs an in-depth analysis of your photos to give you the very best image quality, especially in low light situations.</source>
        <translation>このオプションは Arvo 独自の KLAR ノイズ除去を使用します。写真を詳細に解析し、特に低照度のシーンで最高の画質を引き出します。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLAR</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>処理に時間がかかる理由</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR&quot; option to process some of your photos.</source>
        <translation>一部の写真の処理に「NeoKLAR」が選択されています。</translation>
    </message>
    <message>
        <source>This option leverages Arvo&apos;s exclusive NeoKLAR demosaicing and denoising, which uses brand-new deep learning technology.</source>
        <translation>このオプションは、最新のディープラーニング技術による Arvo 独自の NeoKLAR デモザイクとノイズ除去を使用します。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>処理に時間がかかる理由</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM&quot; option to process some of your photos.</source>
        <translation>一部の写真の処理に「NeoKLAR QM」が選択されています。</translation>
    </message>
    <message>
        <source>NeoKLAR QM: More powerful version of NeoKLAR which produces enhanced details. Its effect can be previewed only in the magnifier, and it increases the processing time significantly, depending on your configuration.</source>
        <translation>NeoKLAR QM：ディテールをさらに引き出す、NeoKLAR の強化版です。効果はルーペでのみプレビューでき、環境によっては処理時間が大幅に長くなります。</translation>
    </message>
    <message>
        <source>More powerful version of NeoKLAR which produces enhanced details. Its effect can only be previewed in the magnifier and significantly increases the processing time, depending on your configuration.</source>
        <translation>はディテールをさらに引き出す、NeoKLAR の強化版です。効果はルーペでのみプレビューでき、環境によっては処理時間が大幅に長くなります。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNeoKLARQM2s</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>処理に時間がかかる理由</translation>
    </message>
    <message>
        <source>You chose the &quot;NeoKLAR QM2s&quot; option to process some of your photos.</source>
        <translation>一部の写真の処理に「NeoKLAR QM2s」が選択されています。</translation>
    </message>
    <message>
        <source>NeoKLAR QM2s surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster results with finer details, while keeping the high-quality noise reduction that your photos deserve. It makes full use of your graphics card to accelerate the enhancement of your images, from the first to the last.</source>
        <translation>NeoKLAR QM2s は、高度な AI とディープラーニングにより、デモザイク、ノイズ処理、解析のすべてで NeoKLAR を上回ります。高品質なノイズ除去はそのままに、より細かなディテールをより速く引き出します。グラフィックカードを最大限に活用し、最初の 1 枚から最後の 1 枚まで高速に仕上げます。</translation>
    </message>
</context>
<context>
    <name>EstimationTimeToolTipActionNorv</name>
    <message>
        <source>Why does processing take so long?</source>
        <translation>処理に時間がかかる理由</translation>
    </message>
    <message>
        <source>You chose the &quot;Norv&quot; option to process some of your photos.</source>
        <translation>一部の写真の処理に「Norv」が選択されています。</translation>
    </message>
    <message>
        <source>This option is fast and still gives top image quality.</source>
        <translation>このオプションは高速でありながら、優れた画質が得られます。</translation>
    </message>
</context>
<context>
    <name>ExportToApplication</name>
    <message>
        <source>Open %1</source>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Application files</source>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Select software</source>
        <translation>ソフトウェアを選択</translation>
    </message>
</context>
<context>
    <name>ExportToApplicationDlg</name>
    <message>
        <source>Export to application</source>
        <translation>アプリケーションに書き出し</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Export &lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; photos&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;%1&lt;/span&gt; 枚の写真を書き出し&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export original RAW file(s) too</source>
        <translation>元の RAW ファイルも書き出す</translation>
    </message>
    <message>
        <source>Some of the RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>選択した RAW ファイルの一部は未処理です。これらは元の画像のまま書き出されます。</translation>
    </message>
    <message>
        <source>The RAW files you selected were not processed. These files will be exported as original images.</source>
        <translation>選択した RAW ファイルは未処理です。元の画像のまま書き出されます。</translation>
    </message>
    <message>
        <source>Export to...</source>
        <translation>書き出し先...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
</context>
<context>
    <name>FilePreviewContainer</name>
    <message>
        <source>Selected</source>
        <translation>選択中</translation>
    </message>
    <message>
        <source>Unselected</source>
        <translation>未選択</translation>
    </message>
    <message>
        <source>Scroll on photo to Zoom-In or Zoom-Out</source>
        <translation>写真の上でスクロールして拡大・縮小</translation>
    </message>
    <message>
        <source>Split view is only available for processed images</source>
        <translation>分割表示は処理済みの画像でのみ使用できます</translation>
    </message>
    <message>
        <source>Toggle view is only available for processed images</source>
        <translation>切り替え表示は処理済みの画像でのみ使用できます</translation>
    </message>
    <message>
        <source>Before/after processing split view</source>
        <translation>処理前／処理後の分割表示</translation>
    </message>
    <message>
        <source>Exit split view to access toggle view</source>
        <translation>切り替え表示を使うには分割表示を終了してください</translation>
    </message>
    <message>
        <source>Before/after toggle view</source>
        <translation>処理前／処理後の切り替え表示</translation>
    </message>
    <message>
        <source>Original RAW</source>
        <translation>元の RAW</translation>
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
        <translation>今後表示しない</translation>
    </message>
</context>
<context>
    <name>FullViewWidget</name>
    <message>
        <source>Full view</source>
        <translation>通常表示</translation>
    </message>
</context>
<context>
    <name>LightroomPluginInstaller</name>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;is successfully installed!</source>
        <translation>Adobe Lightroom Classic 用 %1&lt;br&gt;プラグインをインストールしました</translation>
    </message>
    <message>
        <source>You can now initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Adobe Lightroom Classic から直接&lt;br&gt;RAW 画像の処理を開始できます。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 plug-in for Adobe Lightroom Classic&lt;br&gt;failed to install</source>
        <translation>Adobe Lightroom Classic 用 %1&lt;br&gt;プラグインをインストールできませんでした</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;Please contact our &lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;support team&lt;/a&gt; for further&lt;br&gt;assistance.&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;詳しくは&lt;a href=&quot;%1&quot; style=&quot;color: #31ddd3;&quot;&gt;サポートチーム&lt;/a&gt;まで&lt;br&gt;お問い合わせください。&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install %1 plug-in for Adobe Lightroom&lt;br&gt;Classic</source>
        <translation>Adobe Lightroom Classic 用 %1&lt;br&gt;プラグインをインストール</translation>
    </message>
    <message>
        <source>It will allow you to initiate your RAW image processing&lt;br&gt;directly from Adobe Lightroom Classic.</source>
        <translation>Adobe Lightroom Classic から直接&lt;br&gt;RAW 画像の処理を開始できるようになります。</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>MetaDataWidget</name>
    <message>
        <source>Insert</source>
        <translation>挿入</translation>
    </message>
</context>
<context>
    <name>NamingBehaviorDialog</name>
    <message>
        <source>&quot;%1&quot; already exists. Do you wish to overwrite the existing file or use unique name?</source>
        <translation>「%1」は既に存在します。上書きしますか、それとも別の名前で保存しますか？</translation>
    </message>
    <message>
        <source>%1 files with the same names already exist. Do you wish to overwrite the existing files or use unique names?</source>
        <translation>同じ名前のファイルが %1 個あります。上書きしますか、それとも別の名前で保存しますか？</translation>
    </message>
    <message>
        <source>Use unique name</source>
        <translation>別名で保存</translation>
    </message>
    <message>
        <source>Use unique names</source>
        <translation>別名で保存</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsAutoCrop</name>
    <message>
        <source>Image cropped to original ratio</source>
        <translation>元の縦横比で切り抜き</translation>
    </message>
    <message>
        <source>Maximum rectangle</source>
        <translation>最大の長方形</translation>
    </message>
    <message>
        <source>Complete image area</source>
        <translation>画像全体</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>OpticalCorrectionsLensSoftness</name>
    <message>
        <source>Soft</source>
        <translation>ソフト</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>強</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>最強</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateDialog</name>
    <message>
        <source>Skip this update</source>
        <translation>このアップデートをスキップ</translation>
    </message>
    <message>
        <source>The release notes of this update cannot be shown.</source>
        <translation>このアップデートのリリースノートは表示できません。</translation>
    </message>
</context>
<context>
    <name>OrbilineUpdateReply</name>
    <message>
        <source>Your version of %1
is up to date</source>
        <translation>お使いの %1 は
最新バージョンです</translation>
    </message>
    <message>
        <source>All good!</source>
        <translation>更新は不要です</translation>
    </message>
    <message>
        <source>Sorry!</source>
        <translation>申し訳ありません</translation>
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
        <translation>処理設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>元のフォルダー</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>サブフォルダー</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>キューに追加</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>今すぐ処理</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Corrections</source>
        <translation>補正</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising:</source>
        <translation>RAW 現像とノイズ除去：</translation>
    </message>
    <message>
        <source>Optical Corrections:</source>
        <translation>光学補正：</translation>
    </message>
    <message>
        <source>An issue has been detected with optics modules:</source>
        <translation>光学モジュールに問題があります：</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;to fix it, please click here.&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;link&quot; style=&quot;color: #e0a11a;&quot;&gt;ここをクリックして解決してください。&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Advanced Settings:</source>
        <translation>詳細設定：</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>出力形式：</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>保存先：</translation>
    </message>
    <message>
        <source>File Renaming:</source>
        <translation>ファイル名の変更：</translation>
    </message>
    <message>
        <source>Export to application:</source>
        <translation>アプリケーションに書き出し：</translation>
    </message>
    <message>
        <source>Lightroom Collection Import:</source>
        <translation>Lightroom コレクションへの読み込み：</translation>
    </message>
</context>
<context>
    <name>ProcessingGroup</name>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Force details</source>
        <translation>ディテール強調</translation>
    </message>
    <message>
        <source>Chrominance</source>
        <translation>色ノイズ</translation>
    </message>
    <message>
        <source>Low freq.</source>
        <translation>低周波</translation>
    </message>
    <message>
        <source>Dead pixels</source>
        <translation>デッドピクセル</translation>
    </message>
    <message>
        <source>Maze</source>
        <translation>迷路ノイズ</translation>
    </message>
    <message>
        <source>RAW Processing &amp; Denoising</source>
        <translation>RAW 現像とノイズ除去</translation>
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
        <translation>NeoKLAR QM2s は現在 X-Trans の RAW ファイルに対応していないため、代わりに NeoKLAR QM が適用されます</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Estimated processing time:</source>
        <translation>予想処理時間：</translation>
    </message>
    <message>
        <source>An estimation time will be available here after analysing the results of this first processing</source>
        <translation>初回の処理結果をもとに、予想時間がここに表示されます</translation>
    </message>
    <message>
        <source>The processing time is going to exceed 120 minutes. To reduce processing time please change the method or select less picture</source>
        <translation>処理時間が 120 分を超えます。短縮するには、処理方式を変更するか画像の枚数を減らしてください</translation>
    </message>
</context>
<context>
    <name>ProcessingPreview</name>
    <message>
        <source>Auto update preview</source>
        <translation>プレビューを自動更新</translation>
    </message>
    <message>
        <source>Enable Auto Preview mode to automatically update your preview as you adjust parameters.
Activate this option now or later in the application preferences.</source>
        <translation>自動プレビューを有効にすると、設定を調整するたびにプレビューが更新されます。
今すぐ、または後から環境設定で有効にできます。</translation>
    </message>
    <message>
        <source>Lumivo Preview (only for JPEG)</source>
        <translation>Lumivo プレビュー（JPEG のみ）</translation>
    </message>
    <message>
        <source>Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of your image, and adjust the settings according to your needs.
Note: Lumivo can only be applied to JPEG output</source>
        <translation>Lumivo プレビューをオンにすると、画像全体の露出がどう整うかを確認しながら設定を調整できます。
注：Lumivo は JPEG 出力にのみ適用されます</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>キューに追加</translation>
    </message>
    <message>
        <source>Process Now</source>
        <translation>今すぐ処理</translation>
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
        <translation>%2 枚中 %1 枚を選択</translation>
    </message>
    <message>
        <source>● Preview not updated</source>
        <translation>● プレビュー未更新</translation>
    </message>
    <message>
        <source>● Preview updated</source>
        <translation>● プレビュー更新済み</translation>
    </message>
</context>
<context>
    <name>ProcessingPreviewWidget</name>
    <message>
        <source>Original RAW</source>
        <translation>元の RAW</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueContextMenu</name>
    <message>
        <source>Process next</source>
        <translation>次に処理</translation>
    </message>
    <message>
        <source>Process Last (end of queue)</source>
        <translation>最後に処理（キューの末尾へ）</translation>
    </message>
    <message>
        <source>Remove from Queue</source>
        <translation>キューから除去</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>Show in Explorer</source>
        <translation>ファイルマネージャーで表示</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemDelegate</name>
    <message>
        <source>image</source>
        <translation>枚</translation>
    </message>
    <message>
        <source>images</source>
        <translation>枚</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (currently processing %4/%2)</source>
        <translation>バッチ %1 - %2 %3（処理中 %4/%2）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (pending process)</source>
        <translation>バッチ %1 - %2 %3（処理待ち）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processed %2/%2)</source>
        <translation>バッチ %1 - %2 %3（処理済み %2/%2）</translation>
    </message>
    <message>
        <source>Batch #%1 - %2 %3 (processing paused %4/%2)</source>
        <translation>バッチ %1 - %2 %3（一時停止中 %4/%2）</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTip</name>
    <message>
        <source>Processing settings for Batch #%1</source>
        <translation>バッチ %1 の処理設定</translation>
    </message>
</context>
<context>
    <name>ProcessingQueueItemToolTipGenerator</name>
    <message>
        <source>RAW processing:</source>
        <translation>RAW 現像：</translation>
    </message>
    <message>
        <source>Lens Softness compensation ON:</source>
        <translation>レンズシャープネス オン：</translation>
    </message>
    <message>
        <source>Lens Softness compensation OFF</source>
        <translation>レンズシャープネス オフ</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections ON:</source>
        <translation>Arvo 光学補正 オン：</translation>
    </message>
    <message>
        <source>Arvo Optical Corrections OFF</source>
        <translation>Arvo 光学補正 オフ</translation>
    </message>
    <message>
        <source>Crop mode:</source>
        <translation>切り抜き：</translation>
    </message>
    <message>
        <source>Output Format(s):</source>
        <translation>出力形式：</translation>
    </message>
    <message>
        <source>Lumivo ON:</source>
        <translation>Lumivo オン：</translation>
    </message>
    <message>
        <source>Lumivo OFF</source>
        <translation>Lumivo オフ</translation>
    </message>
    <message>
        <source>Destination Folder:</source>
        <translation>保存先フォルダー：</translation>
    </message>
    <message>
        <source>Original folder</source>
        <translation>元のフォルダー</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>サブフォルダー</translation>
    </message>
    <message>
        <source>File Renaming ON:</source>
        <translation>ファイル名の変更 オン：</translation>
    </message>
    <message>
        <source>File Renaming OFF</source>
        <translation>ファイル名の変更 オフ</translation>
    </message>
    <message>
        <source>Export after processing:</source>
        <translation>処理後の書き出し：</translation>
    </message>
    <message>
        <source>Export after processing OFF</source>
        <translation>処理後の書き出し オフ</translation>
    </message>
</context>
<context>
    <name>ProgressControls</name>
    <message>
        <source>Pause processing</source>
        <translation>処理を一時停止</translation>
    </message>
    <message>
        <source>Continue processing</source>
        <translation>処理を再開</translation>
    </message>
    <message>
        <source>Cancel all Batches</source>
        <translation>全バッチを中止</translation>
    </message>
</context>
<context>
    <name>ProgressErrorCounter</name>
    <message>
        <source>Show %1 error</source>
        <translation>%1 件のエラーを表示</translation>
    </message>
    <message>
        <source>Show %1 errors</source>
        <translation>%1 件のエラーを表示</translation>
    </message>
</context>
<context>
    <name>ProgressPainter</name>
    <message>
        <source>Processing</source>
        <translation>処理中</translation>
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
        <translation>処理を一時停止中</translation>
    </message>
</context>
<context>
    <name>ProgressWidgetProcessDialog</name>
    <message>
        <source>Open destination folder</source>
        <translation>保存先フォルダーを開く</translation>
    </message>
    <message>
        <source>Saving to: </source>
        <translation>保存先：</translation>
    </message>
    <message>
        <source>Multiple paths</source>
        <translation>複数のフォルダー</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Please wait until all files are processed</source>
        <translation>すべてのファイルの処理が終わるまでお待ちください</translation>
    </message>
    <message>
        <source>Wait until all files are processed</source>
        <translation>すべてのファイルの処理が終わるまでお待ちください</translation>
    </message>
    <message>
        <source>Don&apos;t export after processing</source>
        <translation>処理後に書き出さない</translation>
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
        <translation>このファイル形式には対応していません。もう一度お試しください。</translation>
    </message>
    <message>
        <source>the input image could not be found.</source>
        <translation>元の画像が見つかりません。</translation>
    </message>
    <message>
        <source>there&apos;s no more space on the destination drive.</source>
        <translation>保存先のドライブに空き容量がありません。</translation>
    </message>
    <message>
        <source>the destination folder is write protected.</source>
        <translation>保存先フォルダーは書き込み禁止です。</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be found.</source>
        <translation>保存先フォルダーが見つかりません。</translation>
    </message>
    <message>
        <source>a processing error occurred.</source>
        <translation>処理中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>the destination folder couldn&apos;t be created.</source>
        <translation>保存先フォルダーを作成できません。</translation>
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
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Click on the star in front of a path url to add it to your favorites. </source>
        <translation>パスの前の星をクリックすると、お気に入りに追加されます。</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>最近使用した場所</translation>
    </message>
    <message>
        <source>Click on “browse” to select a folder</source>
        <translation>「参照」をクリックしてフォルダーを選択</translation>
    </message>
</context>
<context>
    <name>RemovePhotosDialog</name>
    <message>
        <source>If you continue the selected photos will be removed from the %1 library.
 Original RAW files remain on disk.</source>
        <translation>続行すると、選択した写真が %1 のライブラリから除去されます。
元の RAW ファイルはディスクに残ります。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>除去</translation>
    </message>
</context>
<context>
    <name>RenamePresetPopup</name>
    <message>
        <source>New Preset</source>
        <translation>新規プリセット</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
</context>
<context>
    <name>RenamingPresetsModel</name>
    <message>
        <source>Date(YYYYMMDD)-File Name</source>
        <translation>日付(YYYYMMDD)-ファイル名</translation>
    </message>
    <message>
        <source>File Name-Sequence(001)</source>
        <translation>ファイル名-連番(001)</translation>
    </message>
    <message>
        <source>File Name-Processing Method</source>
        <translation>ファイル名-処理方式</translation>
    </message>
    <message>
        <source>File Name-Date(YYYYMMDD)-Processing Method</source>
        <translation>ファイル名-日付(YYYYMMDD)-処理方式</translation>
    </message>
    <message>
        <source>%1 (edited)</source>
        <translation>%1（編集済み）</translation>
    </message>
</context>
<context>
    <name>ResultCommands</name>
    <message>
        <source>%1 could not be started, so no photo was handed over to it. Check that it is still installed, or choose another one.</source>
        <translation>%1 を起動できなかったため、写真は渡されていません。アプリケーションがまだインストールされているか確認するか、別のアプリケーションを選んでください。</translation>
    </message>
</context>
<context>
    <name>ShowCpuFallbackMessage</name>
    <message>
        <source>Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up some memory.</source>
        <translation>GPU メモリが不足しています。NeoKLAR と NeoKLAR QM には {%1} MB 以上の空き GPU メモリが必要です。続行すると、ARVO Brisa は終了するまで CPU で処理します（書き出し時間が長くなります）。不要なアプリを閉じて ARVO Brisa を再起動すると、メモリを確保できる場合があります。</translation>
    </message>
    <message>
        <source>Low GPU memory detected</source>
        <translation>GPU メモリが不足しています</translation>
    </message>
    <message>
        <source>Quit Arvo Brisa</source>
        <translation>Arvo Brisa を終了</translation>
    </message>
    <message>
        <source>Continue on CPU</source>
        <translation>CPU で続行</translation>
    </message>
</context>
<context>
    <name>TokensData</name>
    <message>
        <source>Filename</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Filename number suffix</source>
        <translation>ファイル名末尾の番号</translation>
    </message>
    <message>
        <source>Filename with extension</source>
        <translation>ファイル名（拡張子付き）</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>フォルダー名</translation>
    </message>
    <message>
        <source>Original Filename</source>
        <translation>元のファイル名</translation>
    </message>
    <message>
        <source>Original number suffix</source>
        <translation>元のファイル番号</translation>
    </message>
    <message>
        <source>Sequence #(00001)</source>
        <translation>連番（00001）</translation>
    </message>
    <message>
        <source>Sequence #(0001)</source>
        <translation>連番（0001）</translation>
    </message>
    <message>
        <source>Sequence #(001)</source>
        <translation>連番（001）</translation>
    </message>
    <message>
        <source>Sequence #(01)</source>
        <translation>連番（01）</translation>
    </message>
    <message>
        <source>Sequence #(1)</source>
        <translation>連番（1）</translation>
    </message>
    <message>
        <source>Date (DD)</source>
        <translation>日付（DD）</translation>
    </message>
    <message>
        <source>Date (MM)</source>
        <translation>日付（MM）</translation>
    </message>
    <message>
        <source>Date (Mon)</source>
        <translation>日付（月の略称）</translation>
    </message>
    <message>
        <source>Date (Month)</source>
        <translation>日付（月名）</translation>
    </message>
    <message>
        <source>Date (Month DD, YYYY)</source>
        <translation>日付（月名 DD, YYYY）</translation>
    </message>
    <message>
        <source>Date (YY)</source>
        <translation>日付（YY）</translation>
    </message>
    <message>
        <source>Date (YYMMDD)</source>
        <translation>日付（YYMMDD）</translation>
    </message>
    <message>
        <source>Date (YYYY)</source>
        <translation>日付（YYYY）</translation>
    </message>
    <message>
        <source>Date (YYYYMMDD)</source>
        <translation>日付（YYYYMMDD）</translation>
    </message>
    <message>
        <source>Hour (HH)</source>
        <translation>時（HH）</translation>
    </message>
    <message>
        <source>Minute (MM)</source>
        <translation>分（MM）</translation>
    </message>
    <message>
        <source>Second (SS)</source>
        <translation>秒（SS）</translation>
    </message>
    <message>
        <source>Time (HH-MM-SS)</source>
        <translation>時刻（HH-MM-SS）</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>住所</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>カメラの機種</translation>
    </message>
    <message>
        <source>Camera Brand</source>
        <translation>カメラのメーカー</translation>
    </message>
    <message>
        <source>City</source>
        <translation>市区町村</translation>
    </message>
    <message>
        <source>Copyright Notice</source>
        <translation>著作権情報</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>国</translation>
    </message>
    <message>
        <source>Country (image)</source>
        <translation>国（画像）</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>作成者</translation>
    </message>
    <message>
        <source>Creator Job&apos;s title</source>
        <translation>作成者の役職</translation>
    </message>
    <message>
        <source>Credit Line</source>
        <translation>クレジット</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Description Writer</source>
        <translation>説明記入者</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>画像サイズ</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露出時間</translation>
    </message>
    <message>
        <source>Exposure Bias</source>
        <translation>露出補正</translation>
    </message>
    <message>
        <source>Exposure Program</source>
        <translation>露出プログラム</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>フラッシュ</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>焦点距離</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>絞り値</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>見出し</translation>
    </message>
    <message>
        <source>Intellectual Genre</source>
        <translation>ジャンル</translation>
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
        <translation>ISO 国コード</translation>
    </message>
    <message>
        <source>Job identifier</source>
        <translation>ジョブ ID</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Metering Mode</source>
        <translation>測光モード</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>電話番号</translation>
    </message>
    <message>
        <source>Processing method</source>
        <translation>処理方式</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>郵便番号</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>レーティング</translation>
    </message>
    <message>
        <source>Rights usage terms</source>
        <translation>使用条件</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>ソフトウェア</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>ソース</translation>
    </message>
    <message>
        <source>State</source>
        <translation>都道府県</translation>
    </message>
    <message>
        <source>State (image)</source>
        <translation>都道府県（画像）</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>主題</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Web サイト</translation>
    </message>
</context>
<context>
    <name>ToolTipOpticalCorrections</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Softness&lt;/span&gt; let&apos;s you adjust the strength of sharpening and finest details restitution in the image from Mild to Strong.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;レンズシャープネス&lt;/span&gt;では、シャープネスと細部の復元の強さを、弱めから強めまで調整できます。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Vignetting&lt;/span&gt; let&apos;s you correct image corners that are softer and darker than the center.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;周辺光量&lt;/span&gt;では、中央より甘く暗くなった画像の四隅を補正できます。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Chromatic aberration&lt;/span&gt; let&apos;s you correct color artifacts that appear especially on transitions between dark and bright zones.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;色収差&lt;/span&gt;では、特に明暗の境界に現れる色にじみを補正できます。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Lens Distortion&lt;/span&gt; let&apos;s you correct geometric distortion introduced by the lens (straight lines curving).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;歪曲収差&lt;/span&gt;では、レンズによる幾何学的なゆがみ（直線の湾曲）を補正できます。</translation>
    </message>
    <message>
        <source>Constrain crop to image (keeps the largest image area once distortion correction has been applied.)</source>
        <translation>最大の長方形（歪曲収差の補正後に、最も広い画像範囲を残します）</translation>
    </message>
    <message>
        <source>Keep original ratio (crops image from the center while respecting original image ratio.)</source>
        <translation>元の縦横比で切り抜き（縦横比を保ったまま、中央を基準に切り抜きます）</translation>
    </message>
    <message>
        <source>No crop (maximum field of view with black areas resulting from distortion correction.</source>
        <translation>画像全体（画角は最大になりますが、歪曲収差の補正による黒い領域が残ります）</translation>
    </message>
    <message>
        <source>Which optical corrections should I choose?</source>
        <translation>光学補正の選び方</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputFormatAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; gives you more adjustment and correction options in Lightroom, but it generates a very heavy file (about 80MB).</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;DNG&lt;/span&gt; は Lightroom での調整や補正の自由度が高い反面、ファイルサイズが非常に大きくなります（約 80 MB）。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; gives you a lighter output (about 5MB) and is preferred when you want an image you can use and share immediately.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;JPEG&lt;/span&gt; はファイルが軽く（約 5 MB）、画像をすぐに使ったり共有したりする場合に適しています。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; gives you a lossless output of the best quality, good for archiving or further editing, at the cost of a very large file (about 150MB). Choose 8 or 16 bits according to the depth of information you want.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;TIFF&lt;/span&gt; は劣化のない最高画質で、保管や再編集に適していますが、ファイルサイズが非常に大きくなります（約 150 MB）。必要な階調に応じて 8 bit または 16 bit を選択してください。</translation>
    </message>
    <message>
        <source>Which output format should I choose?</source>
        <translation>出力形式の選び方</translation>
    </message>
</context>
<context>
    <name>ToolTipOutputSizeAction</name>
    <message>
        <source>About estimated export size</source>
        <translation>予想書き出しサイズについて</translation>
    </message>
    <message>
        <source>The estimated export size is based on the total number of images selected, their resolutions, the scene identified and the output format selected for the processing.</source>
        <translation>予想書き出しサイズは、選択した画像の枚数と解像度、判別されたシーン、選択した出力形式をもとに算出されます。</translation>
    </message>
</context>
<context>
    <name>ToolTipProcessingTypeAction</name>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; is perfectly well suited for images taken in normal lighting conditions, and uses the simpler but still efficient Norv noise reduction.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;Norv&lt;/span&gt; は通常の明るさで撮影した画像に最適で、シンプルながら効果的な Norv ノイズ除去を使用します。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; gives outstanding results for low light images thanks to Arvo&apos;s exclusive KLAR noise reduction, but takes a longer time to process.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;KLAR&lt;/span&gt; は Arvo 独自の KLAR ノイズ除去により低照度の画像で優れた結果が得られますが、処理に時間がかかります。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; gives breath-taking results for thanks to Arvo&apos;s exclusive NeoKLAR deep learning technology, for fast processing requires mid-to-high range GPUs.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR&lt;/span&gt; は Arvo 独自の NeoKLAR ディープラーニング技術により驚くほどの仕上がりが得られます。高速に処理するにはミドルレンジ以上の GPU が必要です。</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM&lt;/span&gt; </translation>
    </message>
    <message>
        <source>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; surpasses NeoKLAR, leveraging advanced AI and deep learning for superior image demosaicing, noise processing, and analysis. It delivers faster and more exceptional results, extracting finer details while maintaining high-quality noise reduction. The upgrade maximizes the power of your graphics card for an accelerated and enhanced image enhancement experience.</source>
        <translation>&lt;span style=&quot;font-family: RobotoBold;&quot;&gt;NeoKLAR QM2s&lt;/span&gt; は、高度な AI とディープラーニングにより、デモザイク、ノイズ処理、解析のすべてで NeoKLAR を上回ります。高品質なノイズ除去を保ちながら、より細かなディテールをより速く引き出します。グラフィックカードの性能を最大限に活用して処理を高速化します。</translation>
    </message>
    <message>
        <source>Which option should I choose?</source>
        <translation>オプションの選び方</translation>
    </message>
    <message>
        <source>The difference between Norv, KLAR, NeoKLAR, NeoKLAR QM and NeoKLAR QM2s lies in the denoising method used:</source>
        <translation>Norv、KLAR、NeoKLAR、NeoKLAR QM、NeoKLAR QM2s は、ノイズ除去の方式が異なります：</translation>
    </message>
</context>
<context>
    <name>UiFileViewContainer</name>
    <message>
        <source>Fit zoom</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <source>100% zoom</source>
        <translation>100% 表示</translation>
    </message>
</context>
<context>
    <name>WarningWidget</name>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started to show this page. To see it, copy its address into a web browser:</source>
        <translation>このページを表示する Web ブラウザーを起動できませんでした。表示するには、アドレスを Web ブラウザーにコピーしてください:</translation>
    </message>
</context>
<context>
    <name>WebViewOnboardingDialog</name>
    <message>
        <source>Every time</source>
        <translation>毎回</translation>
    </message>
    <message>
        <source>Once a week</source>
        <translation>週に 1 回</translation>
    </message>
    <message>
        <source>For updates only</source>
        <translation>アップデート時のみ</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>表示しない</translation>
    </message>
    <message>
        <source>Arvo Hub</source>
        <translation>Arvo Hub</translation>
    </message>
    <message>
        <source>Show on startup:</source>
        <translation>起動時に表示：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>XTransImagesMessageBox</name>
    <message>
        <source>%1 of %2 images will be processed using %3 RAW&lt;br&gt;processing method</source>
        <translation>%2 枚中 %1 枚の画像は&lt;br&gt;%3 方式で処理されます</translation>
    </message>
    <message>
        <source>Fuji camera’s RAW files are currently not supported by&lt;br&gt;%1 RAW processing methods.</source>
        <translation>Fuji 製カメラの RAW ファイルは、現在&lt;br&gt;%1 方式に対応していません。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ZoomComboBox</name>
    <message>
        <source>Select zoom factor from the list</source>
        <translation>リストから表示倍率を選択</translation>
    </message>
</context>
<context>
    <name>tiffQualityToString</name>
    <message>
        <source>8-Bit</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>8-Bit Compressed</source>
        <translation>8 bit 圧縮</translation>
    </message>
    <message>
        <source>16-Bit</source>
        <translation>16 bit</translation>
    </message>
    <message>
        <source>16-Bit Compressed</source>
        <translation>16 bit 圧縮</translation>
    </message>
</context>
<context>
    <name>uiOrbilineUpdateDialog</name>
    <message>
        <source>New update available</source>
        <translation>新しいアップデートがあります</translation>
    </message>
    <message>
        <source>An update is available for %1</source>
        <translation>%1 のアップデートがあります</translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation>後で通知</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
</context>
</TS>
