// A font file that cannot be read stops either window, the real one and the headless twin
// alike, and each says which file and why, in the system's own words.
#include "cellterm/font_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "cellterm/backend.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "support/gameTestSupport.hpp"

namespace cellterm {
namespace {

namespace fs = std::filesystem;
using testSupport::font_path;
using testSupport::OrdinaryUser;
using testSupport::TempGameDir;
using testSupport::write_bytes;

// Each window, ready for its font.
std::unique_ptr<Backend> opened(bool sdl) {
    std::unique_ptr<Backend> backend;
    if (sdl) {
        backend = make_sdl_backend_for_tests();
    } else {
        backend = std::make_unique<testing::HeadlessBackend>();
    }
    std::string error;
    EXPECT_TRUE(backend->open(error)) << error;
    WindowConfig window;
    window.columns = 10;
    window.rows = 3;
    window.cell_width = 8;
    window.cell_height = 16;
    EXPECT_TRUE(backend->configure_window(window, error)) << error;
    return backend;
}

TEST(FontFile, OneThatCannotBeReadIsRefusedWithTheSystemsReason) {
    TempGameDir dir;
    const fs::path fonts = dir.path() / "fonts";
    fs::create_directories(fonts / "a folder.ttf");
    write_bytes(fonts / "locked.ttf", *testSupport::read_bytes(font_path()));
    fs::permissions(fonts / "locked.ttf", fs::perms::none);
    fs::permissions(fonts, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    write_bytes(fonts / "empty.ttf", "");
    const struct {
        const char* name;
        int error;  // errno of the failure, whose words the message ends with; 0: none
    } cases[] = {
        {"missing.ttf", ENOENT},
        {"a folder.ttf", EISDIR},
        {"locked.ttf", EACCES},
        {"empty.ttf", 0},  // nothing in it to read, and no reason from the system
    };
    for (const bool sdl : {false, true}) {
        const std::unique_ptr<Backend> backend = opened(sdl);
        for (const auto& c : cases) {
            const std::string path = (fonts / c.name).string();
            SCOPED_TRACE(path + (sdl ? " in the SDL window" : " in the headless one"));
            std::string error;
            {
                OrdinaryUser user(dir);
                ASSERT_TRUE(user.ok()) << "cannot act as an ordinary user here";
                EXPECT_FALSE(backend->load_font({path, 16}, error));
            }
            const std::string said = "cannot read the font file " + path;
            EXPECT_EQ(error, c.error == 0 ? said : said + ": " + std::strerror(c.error));
        }
        // The game's own font, read all the same after them.
        std::string error;
        EXPECT_TRUE(backend->load_font({font_path(), 16}, error)) << error;
        backend->close();
    }
}

}  // namespace
}  // namespace cellterm
