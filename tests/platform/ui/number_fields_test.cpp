// What a number field holds after the clerk's keys: only what its column can store,
// typed as a Brazilian clerk types it.
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorin;

namespace {

// Types the keys into the field at the cursor; "\b" is a Backspace.
void typeKeys(QLineEdit *field, const QString &keys)
{
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QString(key));
    }
}

// A field of a NUMERIC(precision, scale) column; scale 0: a whole number of `precision` digits.
void acceptColumnTyping(QLineEdit *field, int precision, int scale)
{
    if (scale == 0)
        acceptWholeNumberTyping(field, precision);
    else
        acceptDecimalTyping(field, precision, scale);
}

} // namespace

TEST(NumberField, HoldsOnlyWhatItsColumnStores)
{
    const QString digits21(21, QLatin1Char('9'));
    const struct {
        int precision, scale; // scale 0: a whole number of `precision` digits
        const char *shown;    // the field's text before the keys
        int cursor;           // where the keys go in it; -1: at its end
        QString keys;
        const char *held;
    } cases[] = {
        // Letters, signs and a second comma are not taken.
        {15, 2, "", -1, "abc", ""},
        {15, 2, "", -1, "12a,3b4", "12,34"},
        {15, 2, "", -1, "-5+", "5"},
        {15, 2, "", -1, "1,2,3", "1,23"},
        // No more whole digits or decimals than the column holds.
        {15, 2, "", -1, digits21, "9999999999999"},
        {15, 2, "", -1, "9999999999999,99", "9999999999999,99"},
        {15, 2, "", -1, "1,2345", "1,23"},
        {15, 3, "", -1, digits21, "999999999999"},
        {15, 3, "", -1, "1,23456", "1,234"},
        {15, 4, "", -1, "12345678901234,56789", "12345678901,5678"},
        {15, 6, "", -1, "1234567890,1234567", "123456789,123456"},
        {18, 8, "", -1, "12345678901,123456789", "1234567890,12345678"},
        // A comma typed first is "0,"; a point typed is no thousands separator.
        {15, 2, "", -1, ",5", "0,5"},
        {15, 2, "", -1, "1.234,5", "1234,5"},
        // A value shown with its thousands points stays so while it stays whole ...
        {15, 2, "1.234,5", -1, "6", "1.234,56"},
        {15, 2, "9.999.999.999.999,9", -1, "9", "9.999.999.999.999,99"},
        {15, 2, "9.999.999.999.999,99", 1, "9", "9.999.999.999.999,99"},
        // ... and loses them, keeping its digits, once a digit changes among them.
        {15, 2, "1.234,56", 5, "\b", "123,56"},
        {15, 2, "1.234,56", 3, "7", "12734,56"},
        // Codes and counts: digits only, as many as an INTEGER always holds.
        {9, 0, "", -1, "12a3-", "123"},
        {9, 0, "", -1, "12345678901", "123456789"},
        {9, 0, "", -1, "1,5", "15"},
        {9, 0, "", -1, "1.500", "1500"},
        {5, 0, "", -1, "99999999999", "99999"},
    };
    for (const auto &c : cases) {
        QLineEdit field;
        acceptColumnTyping(&field, c.precision, c.scale);
        field.setText(QString::fromLatin1(c.shown));
        field.setCursorPosition(c.cursor < 0 ? int(field.text().size()) : c.cursor);
        typeKeys(&field, c.keys);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.held))
            << "NUMERIC(" << c.precision << "," << c.scale << ") showing \"" << c.shown << "\", keys \""
            << c.keys.toStdString() << "\"";
        EXPECT_TRUE(field.hasAcceptableInput()) << c.held;
    }
}

// The keypad's decimal key is the decimal separator whatever the keyboard's layout
// says it types: "1234" keypad-point "56" is 1234,56, never 123456.
TEST(NumberField, TheKeypadsDecimalKeyTypesTheComma)
{
    QLineEdit amount;
    acceptDecimalTyping(&amount, 15, 2);
    QTest::keyClicks(&amount, "1234");
    QTest::keyClick(&amount, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&amount, "56");
    EXPECT_EQ(amount.text(), "1234,56");
    QTest::keyClick(&amount, Qt::Key_Period, Qt::KeypadModifier); // a second separator is not taken
    EXPECT_EQ(amount.text(), "1234,56");

    QLineEdit code;
    acceptWholeNumberTyping(&code);
    QTest::keyClicks(&code, "15");
    QTest::keyClick(&code, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&code, "0");
    EXPECT_EQ(code.text(), "150");
}

// Text pasted into an amount or a code: a point that can be no thousands point (not
// followed by three digits) is a decimal point the field does not take, so the paste is
// refused whole rather than kept ten or a hundred times larger.
TEST(NumberField, APastedDecimalPointIsNeverReadAsAThousandsPoint)
{
    const struct {
        int precision, scale;
        const char *pasted;
        const char *held;
    } cases[] = {
        {15, 2, "12.50", ""},
        {15, 2, "1234.5", ""},
        {15, 2, "1.2345", ""},
        {15, 2, "12,50", "12,50"},
        {15, 2, "1.234", "1234"},
        {15, 2, "1.234,56", "1.234,56"},
        {9, 0, "1.5", ""},
        {9, 0, "1.500", "1500"},
    };
    for (const auto &c : cases) {
        QLineEdit field;
        acceptColumnTyping(&field, c.precision, c.scale);
        field.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.held)) << c.pasted;
    }
}
