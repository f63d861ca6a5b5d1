#pragma once
// Which language Qt's own dialogs speak: the save-as dialog and the standard buttons of a
// message box, as the translations now in force make them.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace verko::testing {

// True when both speak Japanese, false when both keep Qt's English; a mixture fails the
// test that asks.
inline bool QtDialogsSpeakJapanese() {
    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    const bool saveJapanese = save.labelText(QFileDialog::Accept) != QStringLiteral("&Save");
    const bool boxJapanese = box.button(QMessageBox::Cancel)->text() != QStringLiteral("Cancel");
    EXPECT_EQ(saveJapanese, boxJapanese) << "the save dialog and the message box disagree";
    return saveJapanese && boxJapanese;
}

}  // namespace verko::testing
