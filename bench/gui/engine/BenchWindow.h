#pragma once

// The application window the facade and node-matrix benchmarks hand to the engine: it holds the
// credentials of an SQLite file of its own and answers null for the other parts of the application.

#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QString>

namespace benchtools
{
class BenchWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    BenchWindow(KivoApplication& application, const QString& databaseFile)
        : Kivo::HalvaronLib::HalvaronApplicationWindow(application),
          m_credentials(databaseFile, QString(), QString(), QString(), 0, 1)
    {
    }
    Zr::ZrImagePump* imagePump() override { return nullptr; }
    Zr::ZrCredentials* credentials() override { return &m_credentials; }
    Zr::ZrJobEditor* jobEditor() override { return nullptr; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return nullptr; }

private:
    Zr::ZrCredentials m_credentials;
};
} // namespace benchtools
