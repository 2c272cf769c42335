#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built program headless in a fresh data folder; returns its exit status.
class ProgramTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("knockroll-program-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    std::string command = std::string(KNOCKROLL_BINARY_DIR) + "/knockroll --data-dir '" + (dir / "data").string() +
                          "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir / "out.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  // The colour of a screenshot pixel, y counted from the top.
  static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
};

TEST_F(ProgramTest, HeadlessScreenshotShowsTheTestSceneWithNoDisplay) {
  ::unsetenv("DISPLAY");
  fs::path shot = dir / "shot.png";
  Write("in.txt", "1 click Button Play\n");
  ASSERT_EQ(Run("--headless --frames 5 --input '" + (dir / "in.txt").string() + "' --screenshot 4:'" +
                shot.string() + "'"),
            0)
      << Output();
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1080);
  EXPECT_EQ(image->h, 1920);
  SDL_Color background = Pixel(image, 20, 20);
  SDL_Color button = Pixel(image, 300, 1460);  // the button's green, away from its label
  EXPECT_GT(button.g, button.r + 60) << "the button is drawn";
  EXPECT_NE(background.g, button.g);
  SDL_Color circle = Pixel(image, 180, 720);  // the first sprite: a red circle at (-3, 2)
  EXPECT_GT(circle.r, 200);
  EXPECT_LT(circle.g, 60);
  SDL_FreeSurface(image);
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db")) << "the store is saved on exit";
}

TEST_F(ProgramTest, BadCommandLinesAndScriptsExitWithStatusTwo) {
  EXPECT_EQ(Run("--no-such-option"), 2);
  EXPECT_NE(Output().find("unknown option"), std::string::npos);
  EXPECT_EQ(Run("--headless"), 2) << "headless needs --frames";
  Write("bad.txt", "3 swipe sideways\n");
  EXPECT_EQ(Run("--headless --frames 3 --input '" + (dir / "bad.txt").string() + "'"), 2);
  EXPECT_NE(Output().find("line 1"), std::string::npos);
  EXPECT_EQ(Run("--help"), 0);
}

}  // namespace
