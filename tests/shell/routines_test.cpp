/*
 * Tests the text helpers and mensagem_aborta, which shows an information box titled Quorin and
 * then throws AbortError so the caller's remaining statements never run.
 */
#include "platform/core/AbortError.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/unt_auxiliar.h"

#include <gtest/gtest.h>

TEST(TextRoutines, PadKeepAndSwapCharacters)
{
    // zeros_esquerda pads with leading zeros to the given width but never truncates: 7 at width 3
    // is 007, and 1234 at width 2 stays whole.
    EXPECT_EQ(zeros_esquerda(7, 3), "007");
    EXPECT_EQ(zeros_esquerda(1234, 2), "1234");
    EXPECT_EQ(zeros_esquerda(0, 0), "0");

    const struct {
        const char *in;
        const char *digits;
    } digitCases[] = {{"1/2/3", "123"}, {"", ""}, {"R$ 1.234,56", "123456"}, {"abc", ""}};
    for (const auto &c : digitCases)
        EXPECT_EQ(somente_numeros(QString::fromUtf8(c.in)), c.digits) << c.in;

    EXPECT_EQ(normaliza_decimal("1.234,56"), "1234.56");
    EXPECT_EQ(normaliza_decimal("12"), "12");
    EXPECT_EQ(remove_caractere("12.345.678", '.'), "12345678");
    // troca_caracteres swaps the two characters both ways in one pass, so 12/03.14 becomes
    // 12.03/14.
    EXPECT_EQ(troca_caracteres("12/03.14", '/', '.'), "12.03/14");
    EXPECT_EQ(troca_caracteres("31/12/2026", '/', '.'), "31.12.2026");
    EXPECT_EQ(troca_caracteres(QString::fromUtf8("AË/"), '/', '.'), "A/.");
}

TEST(MensagemAborta, ShowsAnInformationBoxAndAbandonsTheAction)
{
    quorin::ScriptedDialogs dialogs;
    bool after = false;
    EXPECT_THROW(
        {
            mensagem_aborta("Informe o produto !");
            after = true;
        },
        quorin::AbortError);
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().title, "Quorin");
    EXPECT_EQ(dialogs.shown().first().icon, quorin::MessageIcon::Information);
    EXPECT_EQ(dialogs.shown().first().text, "Informe o produto !");
}
