#pragma once

#include "production/unt_dm_producao.h"
#include "tests/commercial/windows_fixture.h"

// The general, commercial and production data modules on a copy of the demo database,
// for the windows of the road from the lot to the sale.
class SterilisationWindowsFixture : public WindowsFixture
{
protected:
    void SetUp() override
    {
        templateKind = quorin::test::Template::Demo;
        WindowsFixture::SetUp();
        dmProducao = new TdmProducao();
    }
    void TearDown() override
    {
        delete dmProducao;
        dmProducao = nullptr;
        WindowsFixture::TearDown();
    }
};
