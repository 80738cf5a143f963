/*
 * Shared base for model tests, which supplies a model and short ways to add a file and query its
 * item.
 */
#pragma once

#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "support/Photos.h"
#include "support/Printers.h"

#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

class ModelFixture : public testing::Test
{
protected:
    ModelFixture() { TestSupport::startPhotoServices(); }

    /* Gives a null pointer when the model did not take the file, so tests can check for that. */
    CAbstractFileItemPtr add(const QString& path) { return TestSupport::addToModel(model, {path}).value(0); }
    QVariant data(const CAbstractFileItemPtr& item, int role) { return model.indexByItem(item.data()).data(role); }

    template <typename Condition>
    static bool waitFor(Condition condition)
    {
        return QTest::qWaitFor(condition, 120000);
    }

    CFileDataModel model{new CFileItemAttributesProvider};
};
