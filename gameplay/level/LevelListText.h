#pragma once
#include <memory>
#include <string>

// One level list text, shared rather than copied: a list of 10,000 levels is some 9 MB, and the
// sources, the level controller and its fallbacks all hold the same text. Never changes once made.
class LevelListText {
 public:
  LevelListText();
  // Takes the text over (copy it in where the caller keeps its own).
  LevelListText(std::string text);

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }
  std::size_t size() const { return text_->size(); }
  bool empty() const { return text_->empty(); }

  friend bool operator==(const LevelListText& a, const LevelListText& b) {
    return a.text_ == b.text_ || *a.text_ == *b.text_;
  }
  friend bool operator==(const LevelListText& a, const std::string& b) { return *a.text_ == b; }

 private:
  std::shared_ptr<const std::string> text_;
};
