<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name></name>
    <message id="Localization.mainNo_image_selected">
        <source>No image selected...</source>
        <translation>Aucune image sélectionnée...</translation>
    </message>
    <message id="Localization.mainResize_All">
        <source>Resize All...</source>
        <translation>Tout redimensionner...</translation>
    </message>
    <message id="Localization.optSize_in_pixels">
        <source>• Size in pixels:</source>
        <translation>• Taille en pixels :</translation>
    </message>
    <message id="Localization.optMode">
        <source>Method:</source>
        <translation>Mode :</translation>
    </message>
    <message id="Localization.optWidth">
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message id="Localization.optHeight">
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message id="Localization.optDo_not_enlarge">
        <source>Do not enlarge images</source>
        <translation>Ne pas agrandir les images</translation>
    </message>
    <message id="Localization.optSize_method">
        <source>• Size method:</source>
        <translation>• Méthode de taille :</translation>
    </message>
    <message id="Localization.optMethod_widthOrHeight">
        <source>Width or height, at left</source>
        <translation>Largeur ou hauteur, à gauche</translation>
    </message>
    <message id="Localization.optMethod_longest">
        <source>Longest side</source>
        <translation>Côté le plus long</translation>
    </message>
    <message id="Localization.optMethod_shortest">
        <source>Shortest side</source>
        <translation>Côté le plus court</translation>
    </message>
    <message id="Localization.optMethod_fit">
        <source>Fit within a box</source>
        <translation>Tenir dans un cadre</translation>
    </message>
    <message id="Localization.optMethod_fill">
        <source>Fill a box exactly</source>
        <translation>Remplir un cadre exactement</translation>
    </message>
    <message id="Localization.optMethod_percent">
        <source>Percentage</source>
        <translation>Pourcentage</translation>
    </message>
    <message id="Localization.optPixels">
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message id="Localization.optCrop">
        <source>Crop:</source>
        <translation>Recadrer :</translation>
    </message>
    <message id="Localization.optCrop_centre">
        <source>in the centre</source>
        <translation>au centre</translation>
    </message>
    <message id="Localization.optCrop_attention">
        <source>where the eye goes</source>
        <translation>là où va le regard</translation>
    </message>
    <message id="Localization.optSharpen">
        <source>Sharpen after reducing</source>
        <translation>Accentuer après réduction</translation>
    </message>
    <message id="Localization.optPresets">
        <source>• Presets:</source>
        <translation>• Préréglages :</translation>
    </message>
    <message id="Localization.optPreset_apply">
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message id="Localization.optPreset_save">
        <source>Save as…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message id="Localization.optPreset_rename">
        <source>Rename…</source>
        <translation>Renommer…</translation>
    </message>
    <message id="Localization.optPreset_delete">
        <source>Delete…</source>
        <translation>Supprimer…</translation>
    </message>
    <message id="Localization.presetSave_prompt">
        <source>Save the options in force as the preset named:</source>
        <translation>Enregistrer les options en vigueur comme le préréglage nommé :</translation>
    </message>
    <message id="Localization.presetRename_prompt">
        <source>New name of the preset “%1”:</source>
        <translation>Nouveau nom du préréglage « %1 » :</translation>
    </message>
    <message id="Localization.presetReplace_question">
        <source>Replace the preset “%1”?</source>
        <translation>Remplacer le préréglage « %1 » ?</translation>
    </message>
    <message id="Localization.presetDelete_question">
        <source>Delete the preset “%1”?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message id="Localization.presetRefused_name">
        <source>“%1” cannot name a preset: a name is not empty, does not begin with “.” or “-”, holds no “/” and no control characters, and has at most 248 bytes.</source>
        <translation>« %1 » ne peut pas nommer un préréglage : un nom n’est pas vide, ne commence ni par « . » ni par « - », ne contient ni « / » ni caractère de contrôle, et compte au plus 248 octets.</translation>
    </message>
    <message id="Localization.presetBuilt_in">
        <source>The preset “%1” comes with Pictavo: it cannot be renamed or deleted.</source>
        <translation>Le préréglage « %1 » est fourni avec Pictavo : il ne peut être ni renommé ni supprimé.</translation>
    </message>
    <message id="Localization.presetName_taken">
        <source>There is already a preset named “%1”.</source>
        <translation>Il existe déjà un préréglage nommé « %1 ».</translation>
    </message>
    <message id="Localization.presetFailed">
        <source>The preset could not be changed: %1</source>
        <translation>Le préréglage n’a pas pu être modifié : %1</translation>
    </message>
    <message id="Localization.presetDamaged">
        <source>Some lines of the preset “%1” were not understood: their settings keep their defaults.</source>
        <translation>Certaines lignes du préréglage « %1 » n’ont pas été comprises : leurs réglages gardent leurs valeurs par défaut.</translation>
    </message>
    <message id="Localization.presetReplace_btn">
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message id="Localization.presetDelete_btn">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="Localization.presetCancel_btn">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="Localization.optFormat">
        <source>• Format:</source>
        <translation>• Format :</translation>
    </message>
    <message id="Localization.optKeep_photo_information">
        <source>Keep photo information</source>
        <translation>Conserver les infos de la photo</translation>
    </message>
    <message id="Localization.optIncluding_the_location">
        <source>including the location</source>
        <translation>y compris la localisation</translation>
    </message>
    <message id="Localization.optAt_most">
        <source>At most</source>
        <translation>Pas plus de</translation>
    </message>
    <message id="Localization.optKB">
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message id="Localization.optWrite_files">
        <source>• Write the files:</source>
        <translation>• Écrire les fichiers :</translation>
    </message>
    <message id="Localization.optPlace_chosen">
        <source>into the chosen folder</source>
        <translation>dans le dossier choisi</translation>
    </message>
    <message id="Localization.optPlace_tree">
        <source>keeping the subfolders</source>
        <translation>en gardant les sous-dossiers</translation>
    </message>
    <message id="Localization.optPlace_beside">
        <source>beside each picture</source>
        <translation>à côté de chaque image</translation>
    </message>
    <message id="Localization.optBeside_folder">
        <source>in the folder</source>
        <translation>dans le dossier</translation>
    </message>
    <message id="Localization.optKeep_file_dates">
        <source>Keep the file dates</source>
        <translation>Conserver les dates des fichiers</translation>
    </message>
    <message id="Localization.JPEGfile_size">
        <source>%1 file: %2 KB</source>
        <translation>Fichier %1 : %2 Ko</translation>
    </message>
    <message id="Localization.JPEGlimit_quality">
        <source>The limit of %1 KB chooses quality %2</source>
        <translation>Avec la limite de %1 Ko, la qualité sera %2</translation>
    </message>
    <message id="Localization.JPEGlimit_unreachable">
        <source>Even at quality 1 the file does not fit within %1 KB</source>
        <translation>Même à la qualité 1, le fichier dépasse %1 Ko</translation>
    </message>
    <message id="Localization.JPEGlimit_met">
        <source>The file fits within %1 KB</source>
        <translation>Le fichier tient dans %1 Ko</translation>
    </message>
    <message id="Localization.JPEGlimit_exceeded">
        <source>The file does not fit within %1 KB</source>
        <translation>Le fichier dépasse %1 Ko</translation>
    </message>
    <message id="Localization.optJPEG_compression">
        <source>• JPEG compression:</source>
        <translation>• Compression JPEG :</translation>
    </message>
    <message id="Localization.optCompression_asFormat">
        <source>• %1 compression:</source>
        <translation>• Compression %1 :</translation>
    </message>
    <message id="Localization.optCompressionTest_asFormat">
        <source>%1 compression test</source>
        <translation>Test de compression %1</translation>
    </message>
    <message id="Localization.formatTest_title">
        <source>Pictavo - %1 test</source>
        <translation>Pictavo - test %1</translation>
    </message>
    <message id="Localization.optJPEG_test">
        <source>JPEG compression test</source>
        <translation>Test de compression JPEG</translation>
    </message>
    <message id="Localization.optFile_name">
        <source>• File name:</source>
        <translation>• Nom de fichier :</translation>
    </message>
    <message id="Localization.optSeparator">
        <source>Separator:</source>
        <translation>Séparateur :</translation>
    </message>
    <message id="Localization.optDigits">
        <source>Digits:</source>
        <translation>Chiffres :</translation>
    </message>
    <message id="Localization.optRename_btn">
        <source>Rename...</source>
        <translation>Renommer...</translation>
    </message>
    <message id="Localization.optRestore_btn">
        <source>Restore...</source>
        <translation>Restaurer...</translation>
    </message>
    <message id="Localization.optAdd_text">
        <source>Add some text at the end of the resized image file name:</source>
        <translation>Ajouter un texte à la fin du nom des images redimensionnées :</translation>
    </message>
    <message id="Localization.optSeparator_no">
        <source>No separator</source>
        <translation>Aucun séparateur</translation>
    </message>
    <message id="Localization.optSeparator_empty">
        <source>   Empty space</source>
        <translation>   Espace</translation>
    </message>
    <message id="Localization.optSeparator_dash">
        <source>- Dash</source>
        <translation>- Tiret</translation>
    </message>
    <message id="Localization.optSeparator_under">
        <source>_ Underscore</source>
        <translation>_ Tiret bas</translation>
    </message>
    <message id="Localization.optQuality_bad">
        <source>Bad quality, smaller file size</source>
        <translation>Qualité médiocre, fichier plus petit</translation>
    </message>
    <message id="Localization.optQuality_low">
        <source>Low quality, small file</source>
        <translation>Qualité basse, petit fichier</translation>
    </message>
    <message id="Localization.optQuality_medium">
        <source>Medium quality, medium file size</source>
        <translation>Qualité moyenne, fichier moyen</translation>
    </message>
    <message id="Localization.optQuality_good">
        <source>Good quality, large file size</source>
        <translation>Bonne qualité, gros fichier</translation>
    </message>
    <message id="Localization.optQuality_best">
        <source>Best quality, larger file size</source>
        <translation>Qualité maximale, fichier plus gros</translation>
    </message>
    <message id="Localization.formatTest_msg">
        <source>Test %1 quality &amp;&amp; compression:</source>
        <translation>Test de qualité &amp;&amp; compression %1 :</translation>
    </message>
    <message id="Localization.JPEGtext_msg">
        <source>Test JPEG quality &amp;&amp; compression:</source>
        <translation>Test de qualité &amp;&amp; compression JPEG :</translation>
    </message>
    <message id="Localization.JPEGclose_btn">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="Localization.optRenameText">
        <source>Rename the resized images and add a sequential numbering</source>
        <translation>Renommer et numéroter les images redimensionnées</translation>
    </message>
    <message id="Localization.optRenameText1">
        <source>Do you want to rename the files?</source>
        <translation>Voulez-vous renommer les fichiers ?</translation>
    </message>
    <message id="Localization.optRenameText2">
        <source>The original image nanes on disk remains untouched.</source>
        <translation>Les noms des images originales sur le disque restent inchangés.</translation>
    </message>
    <message id="Localization.optRenameText3">
        <source>Before renaming the file names please add some images to the list.</source>
        <translation>Avant de renommer les fichiers, veuillez ajouter des images à la liste.</translation>
    </message>
    <message id="Localization.optRestore_title">
        <source>Restore the original file names</source>
        <translation>Restaurer les noms de fichier d&apos;origine</translation>
    </message>
    <message id="Localization.optRestore_text1">
        <source>Do you want to restore the original file names?</source>
        <translation>Voulez-vous restaurer les noms de fichier d&apos;origine ?</translation>
    </message>
    <message id="Localization.optRestore_text2">
        <source>There&apos;s no images yet...</source>
        <translation>Il n&apos;y a encore aucune image...</translation>
    </message>
    <message id="Localization.listTitle1">
        <source>Drag and Drop a Folder of images or</source>
        <translation>Glissez-déposez un dossier d&apos;images ou</translation>
    </message>
    <message id="Localization.listTitle2">
        <source>one or more images onto the list.</source>
        <translation>une ou plusieurs images sur la liste.</translation>
    </message>
    <message id="Localization.listTitle3">
        <source>Double click an item to edit the resized image name.</source>
        <translation>Double-cliquez sur une image pour la renommer.</translation>
    </message>
    <message id="Localization.listHeader1">
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message id="Localization.listHeader2">
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message id="Localization.listAddMenu">
        <source>Add one image,Add one folder of images,Remove selected images,Remove all images</source>
        <translation>Ajouter une image,Ajouter un dossier d&apos;images,Retirer les images sélectionnées,Retirer toutes les images</translation>
    </message>
    <message id="Localization.listAddButton">
        <source>Add or Remove images...</source>
        <translation>Ajouter ou retirer des images...</translation>
    </message>
    <message id="Localization.listRemoveNo_btn">
        <source>Don&apos;t remove</source>
        <translation>Ne pas retirer</translation>
    </message>
    <message id="Localization.listRemove_description1">
        <source>Are you sure to remove, from the list,  all the images?</source>
        <translation>Voulez-vous vraiment retirer toutes les images de la liste ?</translation>
    </message>
    <message id="Localization.listRemove_description2">
        <source>The original image/s on disk remains untouched.</source>
        <translation>Les images originales sur le disque restent intactes.</translation>
    </message>
    <message id="Localization.listRemove_btn">
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message id="Localization.listRemove_selectedOne">
        <source>Are you sure to remove the  selected image from the list?</source>
        <translation>Voulez-vous vraiment retirer l&apos;image sélectionnée de la liste ?</translation>
    </message>
    <message id="Localization.mainResize_nothing">
        <source>Nothing to resize...</source>
        <translation>Rien à redimensionner...</translation>
    </message>
    <message id="Localization.mainResize_here">
        <source>Resize all here</source>
        <translation>Tout redimensionner ici</translation>
    </message>
    <message id="Localization.mainResize_chooserTitle">
        <source>Save the resized image(s)</source>
        <translation>Enregistrer les images redimensionnées</translation>
    </message>
    <message id="Localization.mainResize_selectFolder">
        <source>Please select a folder to save the resized images</source>
        <translation>Veuillez choisir un dossier où enregistrer les images redimensionnées</translation>
    </message>
    <message id="Localization.mainReplaceAll_btn">
        <source>Replace all</source>
        <translation>Tout remplacer</translation>
    </message>
    <message id="Localization.mainStop_btn">
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message id="Localization.mainDoNotReplaceAny_btn">
        <source>Don&apos;t replace any</source>
        <translation>Ne rien remplacer</translation>
    </message>
    <message id="Localization.listAddSubfolders">
        <source>Add a folder and its subfolders</source>
        <translation>Ajouter un dossier et ses sous-dossiers</translation>
    </message>
    <message id="Localization.mainResizing_asFormat">
        <source> images as %1.</source>
        <translation> images au format %1.</translation>
    </message>
    <message id="Localization.mainResize_asFormat">
        <source> as %1.</source>
        <translation> au format %1.</translation>
    </message>
    <message id="Localization.mainResize_numberedOne">
        <source> file was numbered because another image had the same name: </source>
        <translation> fichier a été numéroté, car une autre image portait le même nom : </translation>
    </message>
    <message id="Localization.mainResize_numberedSome">
        <source> files were numbered because other images had the same names: </source>
        <translation> fichiers ont été numérotés, car d&apos;autres images portaient les mêmes noms : </translation>
    </message>
    <message id="Localization.mainResize_overLimitOne">
        <source> file is over the size limit even at the lowest quality: </source>
        <translation> fichier dépasse la taille maximale même à la qualité la plus basse : </translation>
    </message>
    <message id="Localization.mainResize_overLimitSome">
        <source> files are over the size limit even at the lowest quality: </source>
        <translation> fichiers dépassent la taille maximale même à la qualité la plus basse : </translation>
    </message>
    <message id="Localization.mainResize_keptOne">
        <source>1 file that was there was left as it was.</source>
        <translation>1 fichier déjà présent a été laissé tel quel.</translation>
    </message>
    <message id="Localization.mainResize_keptSome">
        <source>%1 files that were there were left as they were.</source>
        <translation>%1 fichiers déjà présents ont été laissés tels quels.</translation>
    </message>
    <message id="Localization.mainResize_failedOne">
        <source>1 image could not be saved.</source>
        <translation>1 image n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message id="Localization.mainResize_failedSome">
        <source>%1 images could not be saved.</source>
        <translation>%1 images n&apos;ont pas pu être enregistrées.</translation>
    </message>
    <message id="Localization.mainResize_notResizedOne">
        <source> file could not be resized: </source>
        <translation> fichier n&apos;a pas pu être redimensionné : </translation>
    </message>
    <message id="Localization.mainResize_notResizedSome">
        <source> files could not be resized: </source>
        <translation> fichiers n&apos;ont pas pu être redimensionnés : </translation>
    </message>
    <message id="Localization.quickNo_preset">
        <source>There is no preset named “%1”.</source>
        <translation>Il n’y a pas de préréglage nommé « %1 ».</translation>
    </message>
    <message id="Localization.quickUnreadable_preset">
        <source>The preset “%1” cannot be read.</source>
        <translation>Le préréglage « %1 » ne peut pas être lu.</translation>
    </message>
    <message id="Localization.mainResize_openFolder_btn">
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message id="Localization.mainImage_exists">
        <source>Image exists</source>
        <translation>L&apos;image existe déjà</translation>
    </message>
    <message id="Localization.mainReplace_msg1">
        <source>Do you want to replace the image:</source>
        <translation>Voulez-vous remplacer l&apos;image :</translation>
    </message>
    <message id="Localization.mainReplace_msg2">
        <source>Please, check twice before replacing an image!</source>
        <translation>Vérifiez bien avant de remplacer une image !</translation>
    </message>
    <message id="Localization.mainReplace_original">
        <source>%1 is the original of this image.</source>
        <translation>%1 est l&apos;original de cette image.</translation>
    </message>
    <message id="Localization.mainResize_stopped_folder">
        <source>Resize was stopped: no more images can be saved in this folder.</source>
        <translation>Le redimensionnement a été arrêté : plus aucune image ne peut être enregistrée dans ce dossier.</translation>
    </message>
    <message id="Localization.mainResize_stopped_title">
        <source>Resize stopped</source>
        <translation>Redimensionnement arrêté</translation>
    </message>
    <message id="Localization.mainResize_stopped_msg1">
        <source>Resize was stopped by the user.</source>
        <translation>Le redimensionnement a été arrêté par l&apos;utilisateur.</translation>
    </message>
    <message id="Localization.mainResize_stopped_msg2">
        <source>Resized, compressed and saved  </source>
        <translation>Redimensionnement, compression et enregistrement terminés pour  </translation>
    </message>
    <message id="Localization.mainResize_stopped_msg3">
        <source> as JPEG.</source>
        <translation> au format JPEG.</translation>
    </message>
    <message id="Localization.mainResize_complete_title">
        <source>Resize completed</source>
        <translation>Redimensionnement terminé</translation>
    </message>
    <message id="Localization.mainResize_complete_text2">
        <source> images as JPEG.</source>
        <translation> images au format JPEG.</translation>
    </message>
    <message id="Localization.aboutVersion">
        <source>Version 3.2.6 -  June 12, 2013</source>
        <translation>Version 3.2.6 - 12 juin 2013</translation>
    </message>
    <message id="Localization.aboutDonate">
        <source>This application is free, but donate via PayPal if you&apos;d like. ;-)</source>
        <translation>Cette application est gratuite, mais un don via PayPal est toujours le bienvenu. ;-)</translation>
    </message>
    <message id="Localization.aboutText1">
        <source>Pictavo is freeware, use it at your own risk!</source>
        <translation>Pictavo est un logiciel gratuit, utilisez-le à vos risques et périls !</translation>
    </message>
    <message id="Localization.aboutText2">
        <source>Thank you to my family, who put up with many long evenings while this program grew.</source>
        <translation>Merci à ma famille, qui a supporté bien des longues soirées pendant que ce programme grandissait.</translation>
    </message>
    <message id="Localization.aboutText3">
        <source>Many thanks to everyone who tested the early versions, to the users who sent ideas, and to the volunteers who translated Pictavo into French and Spanish.</source>
        <translation>Un grand merci à tous ceux qui ont testé les premières versions, aux utilisateurs qui ont proposé des idées et aux bénévoles qui ont traduit Pictavo en français et en espagnol.</translation>
    </message>
    <message id="Localization.aboutDescription1">
        <source>Use this application to resize, compress and save as JPEG your  images.</source>
        <translation>Utilisez cette application pour redimensionner, compresser et enregistrer vos images au format JPEG.</translation>
    </message>
    <message id="Localization.aboutDescription2">
        <source>Supported images are: jpg, gif, png, tif, pict, pdf and psd&#13;</source>
        <translation>Images prises en charge : jpg, gif, png, tif, pict, pdf et psd&#13;</translation>
    </message>
    <message id="Localization.welcome">
        <source>Welcome to Pictavo</source>
        <translation>Bienvenue dans Pictavo</translation>
    </message>
    <message id="Localization.welcome_version">
        <source>Version 3.2.6 - © 2013 the Pictavo developers</source>
        <translation>Version 3.2.6 - © 2013 les développeurs de Pictavo</translation>
    </message>
    <message id="Localization.welcome_versionDate">
        <source>June 12, 2013</source>
        <translation>12 juin 2013</translation>
    </message>
    <message id="Localization.optTitle">
        <source>Pictavo - Options</source>
        <translation>Pictavo - Options</translation>
    </message>
    <message id="Localization.mainResizeSelectSome">
        <source>Please add some images before resizing...</source>
        <translation>Veuillez ajouter des images avant de redimensionner...</translation>
    </message>
    <message id="Localization.mainResizing">
        <source>Resizing...</source>
        <translation>Redimensionnement...</translation>
    </message>
    <message id="Localization.mainResizing2">
        <source>Resizing, compressing and saving </source>
        <translation>Redimensionnement, compression et enregistrement de </translation>
    </message>
    <message id="Localization.mainDoNotReplace">
        <source>Don&apos;t replace</source>
        <translation>Ne pas remplacer</translation>
    </message>
    <message id="Localization.listTitle">
        <source>Pictavo - Image list</source>
        <translation>Pictavo - Liste d&apos;images</translation>
    </message>
    <message id="Localization.listRemoveAll">
        <source>Remove all images</source>
        <translation>Retirer toutes les images</translation>
    </message>
    <message id="Localization.listRemove">
        <source>Remove </source>
        <translation>Retirer </translation>
    </message>
    <message id="Localization.listWinTitle">
        <source>Pictavo - Image list</source>
        <translation>Pictavo - Liste d&apos;images</translation>
    </message>
    <message id="Localization.listWinTitleMore">
        <source> images</source>
        <translation> images</translation>
    </message>
    <message id="Localization.listWinTitleOne">
        <source> image</source>
        <translation> image</translation>
    </message>
    <message id="Localization.listRemoveOne">
        <source> image?</source>
        <translation> image ?</translation>
    </message>
    <message id="Localization.listRemove_selectedSome">
        <source>Are you sure to remove the  selected images from the list?</source>
        <translation>Voulez-vous vraiment retirer les images sélectionnées de la liste ?</translation>
    </message>
    <message id="Localization.listRemoveSome">
        <source> images?</source>
        <translation> images ?</translation>
    </message>
    <message id="Localization.mainTitle">
        <source>Pictavo - Image viewer</source>
        <translation>Pictavo - Visionneuse d&apos;images</translation>
    </message>
    <message id="Localization.menuAbout">
        <source>About Pictavo</source>
        <translation>À propos de Pictavo</translation>
    </message>
    <message id="Localization.optBrightness">
        <source>• Brightness</source>
        <translation>• Luminosité</translation>
    </message>
    <message id="Localization1.progressAdd">
        <source>Add a folder if images</source>
        <translation>Ajout d&apos;un dossier d&apos;images</translation>
    </message>
    <message id="Localization1.progressCheck">
        <source>Checking for supported image files ...</source>
        <translation>Recherche des fichiers d&apos;image pris en charge...</translation>
    </message>
    <message id="Localization1.progressStop">
        <source>Operation stopped by the user, </source>
        <translation>Opération arrêtée par l&apos;utilisateur, </translation>
    </message>
    <message id="Localization1.progressStopOne">
        <source> image added.</source>
        <translation> image ajoutée.</translation>
    </message>
    <message id="Localization1.progressStopSome">
        <source> images. added.</source>
        <translation> images ajoutées.</translation>
    </message>
    <message id="Localization1.progressRefused">
        <source>Some files were not added:</source>
        <translation>Certains fichiers n&apos;ont pas été ajoutés :</translation>
    </message>
    <message id="Localization1.progressRefusedNotAPicture">
        <source>not a picture</source>
        <translation>pas une image</translation>
    </message>
    <message id="Localization1.progressRefusedDamaged">
        <source>damaged</source>
        <translation>endommagé</translation>
    </message>
    <message id="Localization1.progressRefusedTooLarge">
        <source>too large</source>
        <translation>trop grand</translation>
    </message>
    <message id="Localization1.progressRefusedMore">
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message id="Localization1.progressStopped">
        <source>Add images stopped.</source>
        <translation>Ajout d&apos;images arrêté.</translation>
    </message>
    <message id="Localization1.progressPressStop">
        <source>Press Ctrl + . or Esc to stop.</source>
        <translation>Appuyez sur Ctrl + . ou Échap pour arrêter.</translation>
    </message>
    <message id="Localization1.progressAddSome">
        <source>Add images</source>
        <translation>Ajout d&apos;images</translation>
    </message>
    <message id="Localization1.defaultResized">
        <source>Resized</source>
        <translation>Redimensionnée</translation>
    </message>
    <message id="Localization1.menuWin">
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message id="Localization1.menuImageList">
        <source>Image list</source>
        <translation>Liste d&apos;images</translation>
    </message>
    <message id="Localization1.menuMainWin">
        <source>Image viewer</source>
        <translation>Visionneuse d&apos;images</translation>
    </message>
    <message id="Localization1.mnuOptionsWin">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="Localization1.menuDonateWin">
        <source>Donate via PayPal</source>
        <translation>Faire un don via PayPal</translation>
    </message>
    <message id="Localization1.menuFile">
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message id="Localization1.menuEdit">
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message id="Localization1.menuEditUndo">
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message id="Localization1.menuEditCut">
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message id="Localization1.menuEditCopy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="Localization1.menuEditPaste">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="Localization1.menuEditClear">
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message id="Localization1.dialogYes">
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message id="Localization1.dialogNo">
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message id="Localization1.errorTitle">
        <source>Resizing error</source>
        <translation>Erreur de redimensionnement</translation>
    </message>
    <message id="Localization1.errorText1">
        <source>An error occured resizing the picture.</source>
        <translation>Une erreur s&apos;est produite lors du redimensionnement de l&apos;image.</translation>
    </message>
    <message id="Localization1.errorText2">
        <source>To clean the memory please quit and reopen the application.</source>
        <translation>Pour libérer la mémoire, veuillez quitter puis relancer l&apos;application.</translation>
    </message>
    <message id="Localization1.errorTitle1">
        <source>Prrogram error</source>
        <translation>Erreur du programme</translation>
    </message>
    <message id="Localization1.errorText3">
        <source>A programm error occoured.</source>
        <translation>Une erreur du programme s&apos;est produite.</translation>
    </message>
    <message id="Localization2.openAnyFile">
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message id="Localization2.openImages">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="Localization2.viewerPicture">
        <source>Resized image</source>
        <translation>Image redimensionnée</translation>
    </message>
    <message id="Localization2.viewerFit">
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message id="Localization2.viewerShownAt">
        <source>shown at %1 %</source>
        <translation>affichée à %1 %</translation>
    </message>
    <message id="Localization2.progressBar">
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message id="Localization2.settingsRefused">
        <source>The settings file "%1" cannot be used.&#13;%2&#13;Pictavo runs with its first-run settings and leaves this file as it is.</source>
        <translation>Le fichier de réglages « %1 » ne peut pas être utilisé.&#13;%2&#13;Pictavo fonctionne avec les réglages d&apos;une première utilisation et laisse ce fichier tel quel.</translation>
    </message>
    <message id="Localization2.settingsUnreadable">
        <source>It cannot be read.</source>
        <translation>Il ne peut pas être lu.</translation>
    </message>
    <message id="Localization2.settingsNotAFile">
        <source>It is not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message id="Localization2.settingsLink">
        <source>It is a symbolic link, and Pictavo follows a link only when the link and the regular file it leads to are both yours.</source>
        <translation>C&apos;est un lien symbolique, et Pictavo ne suit un lien que si le lien et le fichier ordinaire auquel il mène vous appartiennent tous les deux.</translation>
    </message>
    <message id="Localization2.settingsNotSettings">
        <source>It does not hold Pictavo settings.</source>
        <translation>Il ne contient pas de réglages de Pictavo.</translation>
    </message>
</context>
</TS>
