/*
 * Carries the start-up settings between the application layer and the menu items and labels that
 * show them. The application layer works out the codes, texts and environment fields; the
 * functions here apply the results to the controls and to the caller's strings. A null label or
 * item is skipped, so a form may lack some of them.
 */
#include "platform/forms/settings_controls.h"

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"

namespace verko::forms {

using namespace verko::appdata;

namespace {

void SetChecked(QAction* item, bool checked) {
    if (!item) return;
    item->setCheckable(true);
    item->setChecked(checked);
}

void UncheckAll(std::span<QAction* const> items) {
    for (QAction* item : items) SetChecked(item, false);
}

void SetLabel(QLabel* label, std::string_view text) {
    // A string view need not end in a zero, so its length is passed along.
    if (label) label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

void ReadProgramState(std::string_view userFileName, QLabel* editionLabel, std::int16_t& index) {
    // The qualifier is needed: the function of the same name in this namespace hides the
    // application layer's one. The flag below is read after this call, which loads it.
    index = appdata::ReadProgramState(userFileName);
    if (editionLabel) editionLabel->setVisible(App().gShowEdition == -1);
}

void SelectCatalogueMode(std::span<QAction* const> items, QLabel* editionLabel, std::int16_t index,
                         std::string& environmentText) {
    UncheckAll(items);
    const std::optional<std::string> environment = EnvironmentWithCatalogueMode(index, environmentText);
    // An index without a mode stops here, after the unchecking but before the index is used on the
    // mode table.
    if (!environment) return;
    SetLabel(editionLabel, kCatalogueModes[index].label);
    environmentText = *environment;
    // The span may be shorter than the mode table; the label and text are set even then.
    if (static_cast<std::size_t>(index) < items.size()) SetChecked(items[index], true);
}

void ShowCatalogueModeLabel(QLabel* editionLabel, std::string_view environmentText) {
    if (const std::optional<std::string_view> label = CatalogueModeLabel(RegionField(environmentText)))
        SetLabel(editionLabel, *label);
}

void ToggleDisplayLanguage(QAction* englishItem, std::string& environmentText) {
    // The check mark, not the text, decides the direction; a missing item counts as unchecked.
    const bool wasChecked = englishItem && englishItem->isChecked();
    environmentText = EnvironmentWithToggledLanguage(environmentText, wasChecked);
    SetChecked(englishItem, !wasChecked);
}

void SelectUnitSystemMenu(std::span<QAction* const> items, std::int16_t index, std::string& unitSystem) {
    UncheckAll(items);
    const std::optional<std::string_view> code = UnitSystemCode(index);
    if (!code) return;
    if (static_cast<std::size_t>(index) < items.size()) SetChecked(items[index], true);
    unitSystem = *code;
}

appdata::FileProblemHandler FileProblemsAsMessages() {
    // The program goes on with its defaults after each of them: a warning, as the screw
    // program and the launcher give for a file of theirs.
    return [](const FileProblem& problem) {
        services::MessageBox(problem.message, services::MessageButtons::kOk, services::MessageIcon::kWarning);
    };
}

}  // namespace verko::forms
