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

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};
