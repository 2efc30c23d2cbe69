/*
 * Draws debug controls through ImGui at rectangles the caller chooses, not in ImGui's own layout.
 * Each drawing call first checks that a GUI pass is open, then scales its rectangle to ImGui
 * units. Box and Label only add to the window's draw list, so they never count as hovered; Button
 * and Toggle are real ImGui items and do.
 */
#include "platform/gui/Gui.h"

#include <imgui.h>

#include <functional>
#include <string>

#include "platform/gui/GuiWindow.h"

namespace tw {
namespace {
struct Placed {
  ImVec2 min, max;
};
// With a factor of 0.5, x 10 and width 100 give a left edge of 5 and a right edge of 55.
Placed Place(Rect r) {
  float k = GuiWindow::PixelToUnit();
  return {{r.x * k, r.y * k}, {(r.x + r.width) * k, (r.y + r.height) * k}};
}
/// Controls are told apart by where they are and what they say, as immediate-mode
/// callers give no other identity.
int IdOf(Rect r, std::string_view text) {
  // Size is left out, so resizing keeps the identity, but moving a control or changing its text
  // mid-press loses the press.
  size_t h = std::hash<std::string_view>()(text);
  h ^= std::hash<float>()(r.x) * 31 + std::hash<float>()(r.y) * 131;
  return static_cast<int>(h & 0x7fffffff);
}
}  // namespace

bool Gui::IsDrawing() { return GuiWindow::IsCurrent(); }

void Gui::Box(Rect rect, std::string_view text) {
  if (!IsDrawing()) return;
  Placed p = Place(rect);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p.min, p.max, IM_COL32(20, 24, 30, 170), 3.0f);
  dl->AddRect(p.min, p.max, IM_COL32(255, 255, 255, 60), 3.0f);
  if (text.empty()) return;
  const char* b = text.data();
  const char* e = b + text.size();
  ImVec2 size = ImGui::CalcTextSize(b, e);
  // Text wider than the box starts left of it, and the clip trims both ends.
  float x = (p.min.x + p.max.x - size.x) * 0.5f;
  dl->PushClipRect(p.min, p.max, true);
  dl->AddText({x, p.min.y + 3}, IM_COL32_WHITE, b, e);
  dl->PopClipRect();
}

void Gui::Label(Rect rect, std::string_view text) {
  if (!IsDrawing() || text.empty()) return;
  Placed p = Place(rect);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PushClipRect(p.min, p.max, true);
  dl->AddText(p.min, IM_COL32_WHITE, text.data(), text.data() + text.size());
  dl->PopClipRect();
}

bool Gui::Button(Rect rect, std::string_view text) {
  if (!IsDrawing()) return false;
  Placed p = Place(rect);
  ImGui::PushID(IdOf(rect, text));
  ImGui::SetCursorScreenPos(p.min);
  // ImGui needs a null-terminated label, which a string_view does not promise.
  std::string label(text);
  bool clicked = ImGui::Button(label.c_str(), {p.max.x - p.min.x, p.max.y - p.min.y});
  ImGui::PopID();
  return clicked;
}

bool Gui::Toggle(Rect rect, bool value, std::string_view text) {
  if (!IsDrawing()) return value;
  Placed p = Place(rect);
  ImGui::PushID(IdOf(rect, text));
  ImGui::SetCursorScreenPos(p.min);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {2, 1});
  std::string label(text);
  // This flips only the local copy, so the caller must store the result.
  ImGui::Checkbox(label.c_str(), &value);
  ImGui::PopStyleVar();
  ImGui::PopID();
  return value;
}

bool Gui::WantsPointer() {
  // Callable outside a GUI pass, hence the context check instead of IsDrawing.
  if (!ImGui::GetCurrentContext()) return false;
  return ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive();
}

}  // namespace tw
