// The presets: the options in force saved under a name, put in force again,
// renamed and deleted. The built-in ones can only be put in force; a user's
// preset of their name takes their place.

#include "options/OptionsWin.h"
#include "options/OptionControls.h"

#include "batch/KeptRenders.h"
#include "imagelist/ListWin.h"
#include "platform/Desktop.h"
#include "settings/Preset.h"
#include "settings/PresetStore.h"
#include "settings/SettingsInForce.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Preset names are kept as file-name bytes; this turns them into text to show, and askName's
// encodeName turns typed text back.
QString shown(const std::string &name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

// What a change of the presets tells when it did not happen.
void tellChange(const PresetChangeResult &result, const QString &name)
{
    // Done returns before any message; each other case fills in the name, except Failed, which
    // shows the store's reason instead.
    QString text;
    switch (result.change) {
    case PresetChange::Done: return;
    case PresetChange::RefusedName: text = Localization::presetRefused_name().arg(name); break;
    case PresetChange::BuiltIn: text = Localization::presetBuilt_in().arg(name); break;
    case PresetChange::NotFound: text = Localization::quickNo_preset().arg(name); break;
    case PresetChange::NameTaken: text = Localization::presetName_taken().arg(name); break;
    case PresetChange::Failed: text = Localization::presetFailed().arg(QString::fromStdString(result.reason)); break;
    }
    desktop::dialogs().messageBox(text);
}

// True when the user answers the question with `action`.
bool confirmed(const QString &question, const QString &action)
{
    // Any answer but the action button, including Cancel, counts as no.
    MessageDialog dialog;
    dialog.message = question;
    dialog.actionCaption = action;
    dialog.cancelVisible = true;
    dialog.cancelCaption = Localization::presetCancel_btn();
    return desktop::dialogs().messageDialog(dialog) == DialogButton::Action;
}

std::optional<std::string> askName(const QString &prompt, const std::string &initial)
{
    const std::optional<QString> typed = desktop::dialogs().askText(
        {prompt, shown(initial), QString(), Localization::presetCancel_btn()});
    // A cancelled prompt gives no name, and the caller then does nothing.
    if (!typed)
        return std::nullopt;
    return QFile::encodeName(*typed).toStdString();
}

} // namespace

// In the second column, under the place and the dates.
void OptionsWin::createPresetControls()
{
    constexpr int left = kSecondColumn;
    // Two buttons per row with a gap of 6; if kColumnWidth were 230, each would be 112 wide and
    // the second would start at left + 118.
    constexpr int half = (kColumnWidth - 6) / 2;
    Rectangle7 = line(this, {left, 264, kColumnWidth, 1});
    StaticText18 = label(this, Localization::optPresets(), {left, 274, kColumnWidth, 16}, true);
    presetMenu = placed(new QComboBox(this), {left, 296, kColumnWidth, 20});
    applyPresetButton = bevelButton(this, Localization::optPreset_apply(), {left, 324, half, 20});
    savePresetButton = bevelButton(this, Localization::optPreset_save(), {left + half + 6, 324, half, 20});
    renamePresetButton = bevelButton(this, Localization::optPreset_rename(), {left, 350, half, 20});
    deletePresetButton = bevelButton(this, Localization::optPreset_delete(), {left + half + 6, 350, half, 20});
    presetMenu->setAccessibleName(nameFromLabel(Localization::optPresets()));
    StaticText18->setBuddy(presetMenu);
    // Each change of selection greys or ungreys the commands to suit the preset now chosen.
    connect(presetMenu, &QComboBox::currentIndexChanged, this, &OptionsWin::showPresetCommands);
    connect(applyPresetButton, &QPushButton::clicked, this, &OptionsWin::applyPresetButton_Action);
    connect(savePresetButton, &QPushButton::clicked, this, &OptionsWin::savePresetButton_Action);
    connect(renamePresetButton, &QPushButton::clicked, this, &OptionsWin::renamePresetButton_Action);
    connect(deletePresetButton, &QPushButton::clicked, this, &OptionsWin::deletePresetButton_Action);
}

void OptionsWin::showPresets(const std::string &selected)
{
    // With no name given, the preset selected now is kept across the refill; if it is no longer
    // listed, the menu stays on the first entry, which QComboBox selects as the first item is
    // added.
    const std::string keep = selected.empty() ? selectedPreset() : selected;
    presetMenu->clear();
    for (const PresetEntry &entry : listPresets()) {
        // The exact bytes go in the item data, so selectedPreset gives back the stored name
        // whatever decoding did to the text shown.
        presetMenu->addItem(shown(entry.name), QByteArray::fromStdString(entry.name));
        // The built-in flag sits in the next role after the name's bytes; showPresetCommands reads
        // it.
        presetMenu->setItemData(presetMenu->count() - 1, entry.builtIn, Qt::UserRole + 1);
        if (entry.name == keep)
            presetMenu->setCurrentIndex(presetMenu->count() - 1);
    }
    showPresetCommands();
}

void OptionsWin::showPresetCommands()
{
    // An empty menu has index -1, and its missing data reads as not built-in, so "any" alone greys
    // every command but Save.
    const bool any = presetMenu->currentIndex() >= 0;
    const bool builtIn = presetMenu->currentData(Qt::UserRole + 1).toBool();
    applyPresetButton->setEnabled(any);
    renamePresetButton->setEnabled(any && !builtIn);
    deletePresetButton->setEnabled(any && !builtIn);
}

std::string OptionsWin::selectedPreset() const
{
    // Empty when nothing is selected.
    return presetMenu->currentData().toByteArray().toStdString();
}

void OptionsWin::applyPresetButton_Action()
{
    const std::string name = selectedPreset();
    const std::optional<PresetEntry> entry = findPreset(name);
    // A missing preset is never read; the empty PresetRead only stands until the check below.
    const PresetRead read = entry ? readPreset(entry->file) : PresetRead{};
    // A preset that is gone, or whose file could not be read, puts nothing in force; the menu is
    // refilled to show what is listed now.
    if (!entry || read.found.state != SettingsFileState::Read) {
        desktop::dialogs().messageBox((entry ? Localization::quickUnreadable_preset() : Localization::quickNo_preset())
                                          .arg(shown(name)));
        if (OptionsWin::exists())
            optionsWin()->showPresets();
        return;
    }
    // applyPreset writes into the settings and the output prefs in force; the controls are then
    // reloaded from them.
    applyPreset(read.parsed.preset, settingsInForce(), settingsInForce().outputPrefs);
    showSettingsInForce();
    // As in sizeMethodChanged: drop renders made at the old settings, retest, and redraw the
    // list's selection.
    forgetKeptRenders();
    retest();
    listWin()->reselectIfAny();
    // Said once, whatever the number of lines.
    if (!read.parsed.problems.empty())
        desktop::dialogs().messageBox(Localization::presetDamaged().arg(shown(name)));
}

void OptionsWin::savePresetButton_Action()
{
    // The controls that store only when the window closes store now.
    Event_CancelClose();
    // Taken after the line above has stored the pending controls, so the preset holds what the
    // window shows.
    const Preset preset = presetOf(settingsInForce(), settingsInForce().outputPrefs);
    const std::optional<PresetEntry> chosen = findPreset(selectedPreset());
    const std::optional<std::string> name =
        askName(Localization::presetSave_prompt(), chosen && !chosen->builtIn ? chosen->name : std::string());
    if (!name)
        return;
    // Saving over a preset of the user's own replaces it; one that comes
    // with the program stays, hidden.
    const std::optional<PresetEntry> existing = findPreset(*name);
    // A new name or a built-in one saves without asking.
    if (existing && !existing->builtIn
        && !confirmed(Localization::presetReplace_question().arg(shown(*name)), Localization::presetReplace_btn()))
        return;
    // tellChange is silent on success.
    tellChange(savePreset(*name, preset), shown(*name));
    if (OptionsWin::exists())
        optionsWin()->showPresets(*name);
}

void OptionsWin::renamePresetButton_Action()
{
    const std::string from = selectedPreset();
    const std::optional<std::string> to = askName(Localization::presetRename_prompt().arg(shown(from)), from);
    // A cancelled prompt or an unchanged name does nothing and tells nothing.
    if (!to || *to == from)
        return;
    tellChange(renamePreset(from, *to), shown(*to));
    if (OptionsWin::exists())
        optionsWin()->showPresets(*to);
}

void OptionsWin::deletePresetButton_Action()
{
    const std::string name = selectedPreset();
    // Cancel or closing the dialog leaves the preset as it is.
    if (!confirmed(Localization::presetDelete_question().arg(shown(name)), Localization::presetDelete_btn()))
        return;
    tellChange(deletePreset(name), shown(name));
    // Refilled keeping the deleted name, which is no longer found, so the first entry ends up
    // selected.
    if (OptionsWin::exists())
        optionsWin()->showPresets();
}
