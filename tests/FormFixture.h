#pragma once

#include "platform/ErrorDisplay.h"
#include "platform/FileDialogs.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/SpinEdit.h"
#include "viewer/MainForm.h"
#include "viewer/StatusBar.h"
#include "viewer/ViewerState.h"

#include "testkit/IffWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>

// Failure messages name a kind by its number, not by its bytes.
inline void PrintTo(PreviewKind kind, std::ostream* out) {
    *out << "PreviewKind " << static_cast<int>(kind);
}

// A real main window with scripted file dialogs and a capturing error display.
class FormFixture : public ::testing::Test {
protected:
    FormFixture() {
        // Every test starts without settings and never touches the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        ErrorDisplay::SetSink([this](const QString& text) { errors << text; });
        FileDialogScript::SetResponder([this](const DialogRequest& request) {
            requests.push_back(request);
            std::optional<QString> answer;
            if (!answers.empty()) {
                if (!answers.front().isNull()) {
                    answer.emplace(answers.front());
                }
                answers.pop_front();
            }
            return answer;
        });
        form = std::make_unique<TIFFForm>(state);
    }
    ~FormFixture() override {
        form.reset();
        ErrorDisplay::SetSink({});
        FileDialogScript::SetResponder({});
    }

    // Writes the file and opens it through the Open button and its dialog.
    void Open(const testkit::IffWriter& file) {
        file.WriteTo(temp.Path());
        OpenPath(temp.Path());
    }
    void OpenPath(const std::string& path) {
        answers.push_back(QString::fromStdString(path));
        form->Button1->click();
    }
    // Selects list entry `row` as a user's click would.
    void Select(int row) { form->TypeList->setCurrentRow(row); }
    [[nodiscard]] QStringList Memo() const { return form->TypeDetail->Lines(); }
    // The last command's result in the status bar, and the lines of its tooltip after it.
    [[nodiscard]] QString Result() const { return form->Status->Result->text(); }
    [[nodiscard]] QStringList ResultDetails() const {
        return form->Status->Result->toolTip().split('\n').mid(1);
    }
    // Replaces a spin edit's text in one edit, as a paste would; an empty text deletes it.
    static void TypeInto(TCSpinEdit* spin, const QString& text) {
        QLineEdit* editor = spin->Editor();
        editor->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            editor->insert(text);
        }
    }

    QTemporaryDir settingsHome;
    ViewerState state;
    std::unique_ptr<TIFFForm> form;
    QStringList errors;
    // Paths the dialogs answer, in order; a null string stands for Cancel.
    std::deque<QString> answers;
    std::vector<DialogRequest> requests;
    testkit::TempFile temp;
};
