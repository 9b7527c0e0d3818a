#pragma once

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

// A suite of tests sharing one fresh database, named after the suite.
class DatabaseSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database
            = new TestDatabase(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_suite()->name()));
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    static inline TestDatabase* database = nullptr;
    ScriptedDialogs dialogs;
};
