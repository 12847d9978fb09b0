// A program without the accessory window's template: the window cannot be
// created, so nothing is placed or shown, and quitting records it as closed.
#include <gtest/gtest.h>

#include "accessories/accessory_manager.h"
#include "accessory_fixture.h"
#include "message_pump.h"

namespace {

TEST(AccessoryWindowWithoutTemplate, NothingIsCreatedOrPlaced) {
    UserData user;
    user.SetAccKey("WndPosX", "300");
    user.SetAccKey("WndPosY", "200");
    user.SetAccKey("ActiveAcc", "2");
    {
        AccessoryManager manager(nullptr, &user.host);
        manager.InitAccessories();
        manager.ShowAccessoryWindow();
        manager.ShowAccessoryWindow();
        PumpMessages(50);
        EXPECT_FALSE(manager.Window().Exists());
        EXPECT_EQ(manager.Window().Contents().prevYearButton, nullptr);
        manager.HideAccessoryWindow();
        manager.RefreshAccessories();
        int x = -1, y = -1;
        EXPECT_FALSE(manager.Window().CloseAccessory(&x, &y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
    EXPECT_EQ(user.AccKey("IsWindow"), "0");
    EXPECT_EQ(user.AccKey("WndPosX"), "300");
    EXPECT_EQ(user.AccKey("ActiveAcc"), "2");
}

}  // namespace
