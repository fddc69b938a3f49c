<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name></name>
    <message id="Localization.mainNo_image_selected">
        <source>No image selected...</source>
        <translation>Ninguna imagen seleccionada...</translation>
    </message>
    <message id="Localization.mainResize_All">
        <source>Resize All...</source>
        <translation>Redimensionar todo...</translation>
    </message>
    <message id="Localization.optSize_in_pixels">
        <source>• Size in pixels:</source>
        <translation>• Tamaño en píxeles:</translation>
    </message>
    <message id="Localization.optMode">
        <source>Method:</source>
        <translation>Método:</translation>
    </message>
    <message id="Localization.optWidth">
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message id="Localization.optHeight">
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message id="Localization.optDo_not_enlarge">
        <source>Do not enlarge images</source>
        <translation>No ampliar las imágenes</translation>
    </message>
    <message id="Localization.optSize_method">
        <source>• Size method:</source>
        <translation>• Método de tamaño:</translation>
    </message>
    <message id="Localization.optMethod_widthOrHeight">
        <source>Width or height, at left</source>
        <translation>Ancho o alto, a la izquierda</translation>
    </message>
    <message id="Localization.optMethod_longest">
        <source>Longest side</source>
        <translation>Lado más largo</translation>
    </message>
    <message id="Localization.optMethod_shortest">
        <source>Shortest side</source>
        <translation>Lado más corto</translation>
    </message>
    <message id="Localization.optMethod_fit">
        <source>Fit within a box</source>
        <translation>Caber en un marco</translation>
    </message>
    <message id="Localization.optMethod_fill">
        <source>Fill a box exactly</source>
        <translation>Llenar un marco exactamente</translation>
    </message>
    <message id="Localization.optMethod_percent">
        <source>Percentage</source>
        <translation>Porcentaje</translation>
    </message>
    <message id="Localization.optPixels">
        <source>pixels</source>
        <translation>píxeles</translation>
    </message>
    <message id="Localization.optCrop">
        <source>Crop:</source>
        <translation>Recortar:</translation>
    </message>
    <message id="Localization.optCrop_centre">
        <source>in the centre</source>
        <translation>en el centro</translation>
    </message>
    <message id="Localization.optCrop_attention">
        <source>where the eye goes</source>
        <translation>donde va la mirada</translation>
    </message>
    <message id="Localization.optSharpen">
        <source>Sharpen after reducing</source>
        <translation>Enfocar tras reducir</translation>
    </message>
    <message id="Localization.optPresets">
        <source>• Presets:</source>
        <translation>• Ajustes predefinidos:</translation>
    </message>
    <message id="Localization.optPreset_apply">
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message id="Localization.optPreset_save">
        <source>Save as…</source>
        <translation>Guardar como…</translation>
    </message>
    <message id="Localization.optPreset_rename">
        <source>Rename…</source>
        <translation>Renombrar…</translation>
    </message>
    <message id="Localization.optPreset_delete">
        <source>Delete…</source>
        <translation>Eliminar…</translation>
    </message>
    <message id="Localization.presetSave_prompt">
        <source>Save the options in force as the preset named:</source>
        <translation>Guardar las opciones actuales como el ajuste predefinido llamado:</translation>
    </message>
    <message id="Localization.presetRename_prompt">
        <source>New name of the preset “%1”:</source>
        <translation>Nuevo nombre del ajuste predefinido «%1»:</translation>
    </message>
    <message id="Localization.presetReplace_question">
        <source>Replace the preset “%1”?</source>
        <translation>¿Reemplazar el ajuste predefinido «%1»?</translation>
    </message>
    <message id="Localization.presetDelete_question">
        <source>Delete the preset “%1”?</source>
        <translation>¿Eliminar el ajuste predefinido «%1»?</translation>
    </message>
    <message id="Localization.presetRefused_name">
        <source>“%1” cannot name a preset: a name is not empty, does not begin with “.” or “-”, holds no “/” and no control characters, and has at most 248 bytes.</source>
        <translation>«%1» no puede nombrar un ajuste predefinido: un nombre no está vacío, no empieza por «.» ni por «-», no contiene «/» ni caracteres de control y tiene como máximo 248 bytes.</translation>
    </message>
    <message id="Localization.presetBuilt_in">
        <source>The preset “%1” comes with Pictavo: it cannot be renamed or deleted.</source>
        <translation>El ajuste predefinido «%1» viene con Pictavo: no se puede renombrar ni eliminar.</translation>
    </message>
    <message id="Localization.presetName_taken">
        <source>There is already a preset named “%1”.</source>
        <translation>Ya existe un ajuste predefinido llamado «%1».</translation>
    </message>
    <message id="Localization.presetFailed">
        <source>The preset could not be changed: %1</source>
        <translation>No se pudo modificar el ajuste predefinido: %1</translation>
    </message>
    <message id="Localization.presetDamaged">
        <source>Some lines of the preset “%1” were not understood: their settings keep their defaults.</source>
        <translation>Algunas líneas del ajuste predefinido «%1» no se entendieron: sus ajustes conservan sus valores predeterminados.</translation>
    </message>
    <message id="Localization.presetReplace_btn">
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message id="Localization.presetDelete_btn">
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message id="Localization.presetCancel_btn">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="Localization.optFormat">
        <source>• Format:</source>
        <translation>• Formato:</translation>
    </message>
    <message id="Localization.optKeep_photo_information">
        <source>Keep photo information</source>
        <translation>Conservar los datos de la foto</translation>
    </message>
    <message id="Localization.optIncluding_the_location">
        <source>including the location</source>
        <translation>incluida la ubicación</translation>
    </message>
    <message id="Localization.optAt_most">
        <source>At most</source>
        <translation>Como máximo</translation>
    </message>
    <message id="Localization.optKB">
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message id="Localization.optWrite_files">
        <source>• Write the files:</source>
        <translation>• Escribir los archivos:</translation>
    </message>
    <message id="Localization.optPlace_chosen">
        <source>into the chosen folder</source>
        <translation>en la carpeta elegida</translation>
    </message>
    <message id="Localization.optPlace_tree">
        <source>keeping the subfolders</source>
        <translation>conservando las subcarpetas</translation>
    </message>
    <message id="Localization.optPlace_beside">
        <source>beside each picture</source>
        <translation>junto a cada imagen</translation>
    </message>
    <message id="Localization.optBeside_folder">
        <source>in the folder</source>
        <translation>en la carpeta</translation>
    </message>
    <message id="Localization.optKeep_file_dates">
        <source>Keep the file dates</source>
        <translation>Conservar las fechas originales</translation>
    </message>
    <message id="Localization.JPEGfile_size">
        <source>%1 file: %2 KB</source>
        <translation>Archivo %1: %2 KB</translation>
    </message>
    <message id="Localization.JPEGlimit_quality">
        <source>The limit of %1 KB chooses quality %2</source>
        <translation>Con el límite de %1 KB, la calidad será %2</translation>
    </message>
    <message id="Localization.JPEGlimit_unreachable">
        <source>Even at quality 1 the file does not fit within %1 KB</source>
        <translation>Incluso con calidad 1, el archivo supera los %1 KB</translation>
    </message>
    <message id="Localization.JPEGlimit_met">
        <source>The file fits within %1 KB</source>
        <translation>El archivo cabe en %1 KB</translation>
    </message>
    <message id="Localization.JPEGlimit_exceeded">
        <source>The file does not fit within %1 KB</source>
        <translation>El archivo supera los %1 KB</translation>
    </message>
    <message id="Localization.optJPEG_compression">
        <source>• JPEG compression:</source>
        <translation>• Compresión JPEG:</translation>
    </message>
    <message id="Localization.optCompression_asFormat">
        <source>• %1 compression:</source>
        <translation>• Compresión %1:</translation>
    </message>
    <message id="Localization.optCompressionTest_asFormat">
        <source>%1 compression test</source>
        <translation>Prueba de compresión %1</translation>
    </message>
    <message id="Localization.formatTest_title">
        <source>Pictavo - %1 test</source>
        <translation>Pictavo - prueba %1</translation>
    </message>
    <message id="Localization.optJPEG_test">
        <source>JPEG compression test</source>
        <translation>Prueba de compresión JPEG</translation>
    </message>
    <message id="Localization.optFile_name">
        <source>• File name:</source>
        <translation>• Nombre de archivo:</translation>
    </message>
    <message id="Localization.optSeparator">
        <source>Separator:</source>
        <translation>Separador:</translation>
    </message>
    <message id="Localization.optDigits">
        <source>Digits:</source>
        <translation>Dígitos:</translation>
    </message>
    <message id="Localization.optRename_btn">
        <source>Rename...</source>
        <translation>Renombrar...</translation>
    </message>
    <message id="Localization.optRestore_btn">
        <source>Restore...</source>
        <translation>Restaurar...</translation>
    </message>
    <message id="Localization.optAdd_text">
        <source>Add some text at the end of the resized image file name:</source>
        <translation>Agregar un texto al final del nombre de archivo:</translation>
    </message>
    <message id="Localization.optSeparator_no">
        <source>No separator</source>
        <translation>Sin separador</translation>
    </message>
    <message id="Localization.optSeparator_empty">
        <source>   Empty space</source>
        <translation>   Espacio</translation>
    </message>
    <message id="Localization.optSeparator_dash">
        <source>- Dash</source>
        <translation>- Guion</translation>
    </message>
    <message id="Localization.optSeparator_under">
        <source>_ Underscore</source>
        <translation>_ Guion bajo</translation>
    </message>
    <message id="Localization.optQuality_bad">
        <source>Bad quality, smaller file size</source>
        <translation>Calidad mala, archivo más pequeño</translation>
    </message>
    <message id="Localization.optQuality_low">
        <source>Low quality, small file</source>
        <translation>Calidad baja, archivo pequeño</translation>
    </message>
    <message id="Localization.optQuality_medium">
        <source>Medium quality, medium file size</source>
        <translation>Calidad media, archivo mediano</translation>
    </message>
    <message id="Localization.optQuality_good">
        <source>Good quality, large file size</source>
        <translation>Calidad buena, archivo grande</translation>
    </message>
    <message id="Localization.optQuality_best">
        <source>Best quality, larger file size</source>
        <translation>Calidad máxima, archivo más grande</translation>
    </message>
    <message id="Localization.formatTest_msg">
        <source>Test %1 quality &amp;&amp; compression:</source>
        <translation>Prueba de calidad &amp;&amp; compresión %1:</translation>
    </message>
    <message id="Localization.JPEGtext_msg">
        <source>Test JPEG quality &amp;&amp; compression:</source>
        <translation>Prueba de calidad &amp;&amp; compresión JPEG:</translation>
    </message>
    <message id="Localization.JPEGclose_btn">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="Localization.optRenameText">
        <source>Rename the resized images and add a sequential numbering</source>
        <translation>Renombrar y numerar las imágenes redimensionadas</translation>
    </message>
    <message id="Localization.optRenameText1">
        <source>Do you want to rename the files?</source>
        <translation>¿Desea renombrar los archivos?</translation>
    </message>
    <message id="Localization.optRenameText2">
        <source>The original image nanes on disk remains untouched.</source>
        <translation>Los nombres de las imágenes originales en el disco no se modifican.</translation>
    </message>
    <message id="Localization.optRenameText3">
        <source>Before renaming the file names please add some images to the list.</source>
        <translation>Antes de renombrar los archivos, agregue algunas imágenes a la lista.</translation>
    </message>
    <message id="Localization.optRestore_title">
        <source>Restore the original file names</source>
        <translation>Restaurar los nombres de archivo originales</translation>
    </message>
    <message id="Localization.optRestore_text1">
        <source>Do you want to restore the original file names?</source>
        <translation>¿Desea restaurar los nombres de archivo originales?</translation>
    </message>
    <message id="Localization.optRestore_text2">
        <source>There&apos;s no images yet...</source>
        <translation>Todavía no hay imágenes...</translation>
    </message>
    <message id="Localization.listTitle1">
        <source>Drag and Drop a Folder of images or</source>
        <translation>Arrastre y suelte una carpeta de imágenes o</translation>
    </message>
    <message id="Localization.listTitle2">
        <source>one or more images onto the list.</source>
        <translation>una o más imágenes en la lista.</translation>
    </message>
    <message id="Localization.listTitle3">
        <source>Double click an item to edit the resized image name.</source>
        <translation>Doble clic en una imagen para cambiar su nombre.</translation>
    </message>
    <message id="Localization.listHeader1">
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message id="Localization.listHeader2">
        <source>Rotation</source>
        <translation>Rotación</translation>
    </message>
    <message id="Localization.listAddMenu">
        <source>Add one image,Add one folder of images,Remove selected images,Remove all images</source>
        <translation>Agregar una imagen,Agregar una carpeta de imágenes,Quitar las imágenes seleccionadas,Quitar todas las imágenes</translation>
    </message>
    <message id="Localization.listAddButton">
        <source>Add or Remove images...</source>
        <translation>Agregar o quitar imágenes...</translation>
    </message>
    <message id="Localization.listRemoveNo_btn">
        <source>Don&apos;t remove</source>
        <translation>No quitar</translation>
    </message>
    <message id="Localization.listRemove_description1">
        <source>Are you sure to remove, from the list,  all the images?</source>
        <translation>¿Seguro que desea quitar todas las imágenes de la lista?</translation>
    </message>
    <message id="Localization.listRemove_description2">
        <source>The original image/s on disk remains untouched.</source>
        <translation>Las imágenes originales en el disco permanecen intactas.</translation>
    </message>
    <message id="Localization.listRemove_btn">
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message id="Localization.listRemove_selectedOne">
        <source>Are you sure to remove the  selected image from the list?</source>
        <translation>¿Seguro que desea quitar de la lista la imagen seleccionada?</translation>
    </message>
    <message id="Localization.mainResize_nothing">
        <source>Nothing to resize...</source>
        <translation>No hay nada que redimensionar...</translation>
    </message>
    <message id="Localization.mainResize_here">
        <source>Resize all here</source>
        <translation>Redimensionar todo aquí</translation>
    </message>
    <message id="Localization.mainResize_chooserTitle">
        <source>Save the resized image(s)</source>
        <translation>Guardar las imágenes redimensionadas</translation>
    </message>
    <message id="Localization.mainResize_selectFolder">
        <source>Please select a folder to save the resized images</source>
        <translation>Seleccione una carpeta para guardar las imágenes redimensionadas</translation>
    </message>
    <message id="Localization.mainReplaceAll_btn">
        <source>Replace all</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message id="Localization.mainStop_btn">
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message id="Localization.mainDoNotReplaceAny_btn">
        <source>Don&apos;t replace any</source>
        <translation>No reemplazar nada</translation>
    </message>
    <message id="Localization.listAddSubfolders">
        <source>Add a folder and its subfolders</source>
        <translation>Agregar una carpeta y sus subcarpetas</translation>
    </message>
    <message id="Localization.mainResizing_asFormat">
        <source> images as %1.</source>
        <translation> imágenes en formato %1.</translation>
    </message>
    <message id="Localization.mainResize_asFormat">
        <source> as %1.</source>
        <translation> en formato %1.</translation>
    </message>
    <message id="Localization.mainResize_numberedOne">
        <source> file was numbered because another image had the same name: </source>
        <translation> archivo se ha numerado porque otra imagen tenía el mismo nombre: </translation>
    </message>
    <message id="Localization.mainResize_numberedSome">
        <source> files were numbered because other images had the same names: </source>
        <translation> archivos se han numerado porque otras imágenes tenían los mismos nombres: </translation>
    </message>
    <message id="Localization.mainResize_overLimitOne">
        <source> file is over the size limit even at the lowest quality: </source>
        <translation> archivo supera el tamaño máximo incluso con la calidad más baja: </translation>
    </message>
    <message id="Localization.mainResize_overLimitSome">
        <source> files are over the size limit even at the lowest quality: </source>
        <translation> archivos superan el tamaño máximo incluso con la calidad más baja: </translation>
    </message>
    <message id="Localization.mainResize_keptOne">
        <source>1 file that was there was left as it was.</source>
        <translation>1 archivo que ya estaba se dejó como estaba.</translation>
    </message>
    <message id="Localization.mainResize_keptSome">
        <source>%1 files that were there were left as they were.</source>
        <translation>%1 archivos que ya estaban se dejaron como estaban.</translation>
    </message>
    <message id="Localization.mainResize_failedOne">
        <source>1 image could not be saved.</source>
        <translation>1 imagen no se pudo guardar.</translation>
    </message>
    <message id="Localization.mainResize_failedSome">
        <source>%1 images could not be saved.</source>
        <translation>%1 imágenes no se pudieron guardar.</translation>
    </message>
    <message id="Localization.mainResize_notResizedOne">
        <source> file could not be resized: </source>
        <translation> archivo no se pudo redimensionar: </translation>
    </message>
    <message id="Localization.mainResize_notResizedSome">
        <source> files could not be resized: </source>
        <translation> archivos no se pudieron redimensionar: </translation>
    </message>
    <message id="Localization.quickNo_preset">
        <source>There is no preset named “%1”.</source>
        <translation>No hay ningún ajuste predefinido llamado «%1».</translation>
    </message>
    <message id="Localization.quickUnreadable_preset">
        <source>The preset “%1” cannot be read.</source>
        <translation>El ajuste predefinido «%1» no se puede leer.</translation>
    </message>
    <message id="Localization.mainResize_openFolder_btn">
        <source>Open Folder</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message id="Localization.mainImage_exists">
        <source>Image exists</source>
        <translation>La imagen ya existe</translation>
    </message>
    <message id="Localization.mainReplace_msg1">
        <source>Do you want to replace the image:</source>
        <translation>¿Desea reemplazar la imagen:</translation>
    </message>
    <message id="Localization.mainReplace_msg2">
        <source>Please, check twice before replacing an image!</source>
        <translation>¡Verifique bien antes de reemplazar una imagen!</translation>
    </message>
    <message id="Localization.mainReplace_original">
        <source>%1 is the original of this image.</source>
        <translation>%1 es el original de esta imagen.</translation>
    </message>
    <message id="Localization.mainResize_stopped_folder">
        <source>Resize was stopped: no more images can be saved in this folder.</source>
        <translation>Se detuvo el redimensionamiento: no se pueden guardar más imágenes en esta carpeta.</translation>
    </message>
    <message id="Localization.mainResize_stopped_title">
        <source>Resize stopped</source>
        <translation>Redimensionamiento detenido</translation>
    </message>
    <message id="Localization.mainResize_stopped_msg1">
        <source>Resize was stopped by the user.</source>
        <translation>El usuario detuvo el redimensionamiento.</translation>
    </message>
    <message id="Localization.mainResize_stopped_msg2">
        <source>Resized, compressed and saved  </source>
        <translation>Redimensionamiento, compresión y guardado completados para  </translation>
    </message>
    <message id="Localization.mainResize_stopped_msg3">
        <source> as JPEG.</source>
        <translation> en formato JPEG.</translation>
    </message>
    <message id="Localization.mainResize_complete_title">
        <source>Resize completed</source>
        <translation>Redimensionamiento completado</translation>
    </message>
    <message id="Localization.mainResize_complete_text2">
        <source> images as JPEG.</source>
        <translation> imágenes en formato JPEG.</translation>
    </message>
    <message id="Localization.aboutVersion">
        <source>Version 3.2.6 -  June 12, 2013</source>
        <translation>Versión 3.2.6 - 12 de junio de 2013</translation>
    </message>
    <message id="Localization.aboutDonate">
        <source>This application is free, but donate via PayPal if you&apos;d like. ;-)</source>
        <translation>Esta aplicación es gratuita, pero puede hacer una donación con PayPal si lo desea. ;-)</translation>
    </message>
    <message id="Localization.aboutText1">
        <source>Pictavo is freeware, use it at your own risk!</source>
        <translation>Pictavo es software gratuito, ¡úselo bajo su propio riesgo!</translation>
    </message>
    <message id="Localization.aboutText2">
        <source>Thank you to my family, who put up with many long evenings while this program grew.</source>
        <translation>Gracias a mi familia, que soportó muchas noches largas mientras este programa crecía.</translation>
    </message>
    <message id="Localization.aboutText3">
        <source>Many thanks to everyone who tested the early versions, to the users who sent ideas, and to the volunteers who translated Pictavo into French and Spanish.</source>
        <translation>Muchas gracias a todos los que probaron las primeras versiones, a los usuarios que enviaron ideas y a los voluntarios que tradujeron Pictavo al francés y al español.</translation>
    </message>
    <message id="Localization.aboutDescription1">
        <source>Use this application to resize, compress and save as JPEG your  images.</source>
        <translation>Use esta aplicación para redimensionar, comprimir y guardar sus imágenes en formato JPEG.</translation>
    </message>
    <message id="Localization.aboutDescription2">
        <source>Supported images are: jpg, gif, png, tif, pict, pdf and psd&#13;</source>
        <translation>Imágenes compatibles: jpg, gif, png, tif, pict, pdf y psd&#13;</translation>
    </message>
    <message id="Localization.welcome">
        <source>Welcome to Pictavo</source>
        <translation>Bienvenido a Pictavo</translation>
    </message>
    <message id="Localization.welcome_version">
        <source>Version 3.2.6 - © 2013 the Pictavo developers</source>
        <translation>Versión 3.2.6 - © 2013 los desarrolladores de Pictavo</translation>
    </message>
    <message id="Localization.welcome_versionDate">
        <source>June 12, 2013</source>
        <translation>12 de junio de 2013</translation>
    </message>
    <message id="Localization.optTitle">
        <source>Pictavo - Options</source>
        <translation>Pictavo - Opciones</translation>
    </message>
    <message id="Localization.mainResizeSelectSome">
        <source>Please add some images before resizing...</source>
        <translation>Agregue algunas imágenes antes de redimensionar...</translation>
    </message>
    <message id="Localization.mainResizing">
        <source>Resizing...</source>
        <translation>Redimensionando...</translation>
    </message>
    <message id="Localization.mainResizing2">
        <source>Resizing, compressing and saving </source>
        <translation>Redimensionando, comprimiendo y guardando </translation>
    </message>
    <message id="Localization.mainDoNotReplace">
        <source>Don&apos;t replace</source>
        <translation>No reemplazar</translation>
    </message>
    <message id="Localization.listTitle">
        <source>Pictavo - Image list</source>
        <translation>Pictavo - Lista de imágenes</translation>
    </message>
    <message id="Localization.listRemoveAll">
        <source>Remove all images</source>
        <translation>Quitar todas las imágenes</translation>
    </message>
    <message id="Localization.listRemove">
        <source>Remove </source>
        <translation>¿Quitar </translation>
    </message>
    <message id="Localization.listWinTitle">
        <source>Pictavo - Image list</source>
        <translation>Pictavo - Lista de imágenes</translation>
    </message>
    <message id="Localization.listWinTitleMore">
        <source> images</source>
        <translation> imágenes</translation>
    </message>
    <message id="Localization.listWinTitleOne">
        <source> image</source>
        <translation> imagen</translation>
    </message>
    <message id="Localization.listRemoveOne">
        <source> image?</source>
        <translation> imagen?</translation>
    </message>
    <message id="Localization.listRemove_selectedSome">
        <source>Are you sure to remove the  selected images from the list?</source>
        <translation>¿Seguro que desea quitar de la lista las imágenes seleccionadas?</translation>
    </message>
    <message id="Localization.listRemoveSome">
        <source> images?</source>
        <translation> imágenes?</translation>
    </message>
    <message id="Localization.mainTitle">
        <source>Pictavo - Image viewer</source>
        <translation>Pictavo - Visor de imágenes</translation>
    </message>
    <message id="Localization.menuAbout">
        <source>About Pictavo</source>
        <translation>Acerca de Pictavo</translation>
    </message>
    <message id="Localization.optBrightness">
        <source>• Brightness</source>
        <translation>• Brillo</translation>
    </message>
    <message id="Localization1.progressAdd">
        <source>Add a folder if images</source>
        <translation>Agregando una carpeta de imágenes</translation>
    </message>
    <message id="Localization1.progressCheck">
        <source>Checking for supported image files ...</source>
        <translation>Buscando archivos de imagen compatibles...</translation>
    </message>
    <message id="Localization1.progressStop">
        <source>Operation stopped by the user, </source>
        <translation>Operación detenida por el usuario, </translation>
    </message>
    <message id="Localization1.progressStopOne">
        <source> image added.</source>
        <translation> imagen agregada.</translation>
    </message>
    <message id="Localization1.progressStopSome">
        <source> images. added.</source>
        <translation> imágenes agregadas.</translation>
    </message>
    <message id="Localization1.progressRefused">
        <source>Some files were not added:</source>
        <translation>Algunos archivos no se añadieron:</translation>
    </message>
    <message id="Localization1.progressRefusedNotAPicture">
        <source>not a picture</source>
        <translation>no es una imagen</translation>
    </message>
    <message id="Localization1.progressRefusedDamaged">
        <source>damaged</source>
        <translation>dañado</translation>
    </message>
    <message id="Localization1.progressRefusedTooLarge">
        <source>too large</source>
        <translation>demasiado grande</translation>
    </message>
    <message id="Localization1.progressRefusedMore">
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message id="Localization1.progressStopped">
        <source>Add images stopped.</source>
        <translation>Se detuvo la adición de imágenes.</translation>
    </message>
    <message id="Localization1.progressPressStop">
        <source>Press Ctrl + . or Esc to stop.</source>
        <translation>Presione Ctrl + . o Esc para detener.</translation>
    </message>
    <message id="Localization1.progressAddSome">
        <source>Add images</source>
        <translation>Agregando imágenes</translation>
    </message>
    <message id="Localization1.defaultResized">
        <source>Resized</source>
        <translation>Redimensionada</translation>
    </message>
    <message id="Localization1.menuWin">
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message id="Localization1.menuImageList">
        <source>Image list</source>
        <translation>Lista de imágenes</translation>
    </message>
    <message id="Localization1.menuMainWin">
        <source>Image viewer</source>
        <translation>Visor de imágenes</translation>
    </message>
    <message id="Localization1.mnuOptionsWin">
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message id="Localization1.menuDonateWin">
        <source>Donate via PayPal</source>
        <translation>Donar con PayPal</translation>
    </message>
    <message id="Localization1.menuFile">
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message id="Localization1.menuEdit">
        <source>Edit</source>
        <translation>Edición</translation>
    </message>
    <message id="Localization1.menuEditUndo">
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message id="Localization1.menuEditCut">
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message id="Localization1.menuEditCopy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="Localization1.menuEditPaste">
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message id="Localization1.menuEditClear">
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message id="Localization1.dialogYes">
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message id="Localization1.dialogNo">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="Localization1.errorTitle">
        <source>Resizing error</source>
        <translation>Error al redimensionar</translation>
    </message>
    <message id="Localization1.errorText1">
        <source>An error occured resizing the picture.</source>
        <translation>Se produjo un error al redimensionar la imagen.</translation>
    </message>
    <message id="Localization1.errorText2">
        <source>To clean the memory please quit and reopen the application.</source>
        <translation>Para liberar la memoria, cierre y vuelva a abrir la aplicación.</translation>
    </message>
    <message id="Localization1.errorTitle1">
        <source>Prrogram error</source>
        <translation>Error del programa</translation>
    </message>
    <message id="Localization1.errorText3">
        <source>A programm error occoured.</source>
        <translation>Se produjo un error del programa.</translation>
    </message>
    <message id="Localization2.openAnyFile">
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message id="Localization2.openImages">
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message id="Localization2.viewerPicture">
        <source>Resized image</source>
        <translation>Imagen redimensionada</translation>
    </message>
    <message id="Localization2.viewerFit">
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message id="Localization2.viewerShownAt">
        <source>shown at %1 %</source>
        <translation>mostrada al %1 %</translation>
    </message>
    <message id="Localization2.progressBar">
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message id="Localization2.settingsRefused">
        <source>The settings file "%1" cannot be used.&#13;%2&#13;Pictavo runs with its first-run settings and leaves this file as it is.</source>
        <translation>El archivo de ajustes «%1» no se puede usar.&#13;%2&#13;Pictavo funciona con los ajustes de un primer uso y deja este archivo como está.</translation>
    </message>
    <message id="Localization2.settingsUnreadable">
        <source>It cannot be read.</source>
        <translation>No se puede leer.</translation>
    </message>
    <message id="Localization2.settingsNotAFile">
        <source>It is not a regular file.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message id="Localization2.settingsLink">
        <source>It is a symbolic link, and Pictavo follows a link only when the link and the regular file it leads to are both yours.</source>
        <translation>Es un enlace simbólico, y Pictavo solo sigue un enlace cuando el enlace y el archivo normal al que lleva son suyos.</translation>
    </message>
    <message id="Localization2.settingsNotSettings">
        <source>It does not hold Pictavo settings.</source>
        <translation>No contiene ajustes de Pictavo.</translation>
    </message>
</context>
</TS>
