/*
 * Runs one critical box modally, and a zero-delay timer can photograph and accept it without a
 * person.
 */
#include "host/gui/GuiFailure.h"

#include <cstdlib>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void GuiShowFailure(const std::wstring& caption, const std::wstring& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdWString(caption), QString::fromStdWString(text),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    if (const char* shot = std::getenv("KV_MESSAGE_SHOT"); shot && *shot) {
        const QString file = QString::fromLocal8Bit(shot);
        // The timer fires once exec has shown the box and runs its event loop.
        QTimer::singleShot(0, &box, [&box, file] {
            box.grab().save(file);
            box.accept();
        });
    }
    box.exec();
}
