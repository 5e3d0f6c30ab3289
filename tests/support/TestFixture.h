#pragma once
// Base fixture of every test: a clean process state, a program folder and settings folder of
// the test's own, the Dutch locale, and scripted message boxes and file dialogues, recorded document opening
// (none ever blocks a test).

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SuiteTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own program folder (empty at the start of each test).
    QString ProgramDir() const;
    // A path inside the test's scratch folder (outside the program folder).
    QString ScratchPath(const QString& name) const;

    // The status bar's message panel, read back as screens read it.
    static QString Paneel3();
    // Puts a known marker in the message panel, so a test sees whether a routine wrote there.
    static void WisMelding();
    static inline const QString GeenMelding = "(geen melding)";

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};
