/*
 * Asks for a font through the installed service, or through Qt's modal dialog when none is
 * installed.
 */
#include "platform/services/font_dialog.h"

#include <QFont>
#include <QFontDialog>

namespace verko::services {

namespace {

FontDialogService* gInstalled = nullptr;

}  // namespace

std::optional<FontChoice> QtFontDialogService::ChooseFont(const FontChoice& initial, QWidget* parent) {
    QFont seed(QString::fromStdString(initial.name));
    // Qt takes only point sizes above zero; otherwise the seed keeps the default size.
    if (initial.size > 0) seed.setPointSizeF(initial.size);
    seed.setBold(initial.bold);
    seed.setItalic(initial.italic);
    seed.setStrikeOut(initial.strikeout);
    seed.setUnderline(initial.underline);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, seed, parent);
    if (!ok) return std::nullopt;
    return FontChoice{chosen.family().toStdString(),
                      chosen.pointSizeF(),
                      chosen.bold(),
                      chosen.italic(),
                      chosen.strikeOut(),
                      chosen.underline()};
}

// The seed is kept even when no answer is queued. A queued empty answer is used up as a Cancel:
// after A and an empty one, three calls give A, nothing, nothing.
std::optional<FontChoice> RecordingFontDialogService::ChooseFont(const FontChoice& initial, QWidget*) {
    seeds.push_back(initial);
    if (answers_.empty()) return std::nullopt;
    std::optional<FontChoice> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

FontDialogService& CurrentFontDialogService() {
    static QtFontDialogService qtService;
    return gInstalled ? *gInstalled : qtService;
}

// Nested replacements must be undone in reverse order, or a replaced service comes back into
// force.
FontDialogService* SetFontDialogService(FontDialogService* service) {
    FontDialogService* previous = gInstalled;
    gInstalled = service;
    return previous;
}

}  // namespace verko::services
