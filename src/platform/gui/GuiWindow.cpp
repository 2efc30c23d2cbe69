/*
 * Lays one ImGui window over the whole display so that drawing lands in GUI pixels without frame,
 * background or padding. Begin and End must pair up inside an ImGui frame, and other code can ask
 * IsCurrent first.
 */
#include "platform/gui/GuiWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

namespace tw {

void GuiWindow::Begin() {
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin(kName, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
}

void GuiWindow::End() {
  ImGui::End();
  // Matches the two PushStyleVar calls in Begin; another push there needs a higher count here.
  ImGui::PopStyleVar(2);
}

bool GuiWindow::IsCurrent() {
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (!g || !g->WithinFrameScope || !g->CurrentWindow) return false;
  return std::strcmp(g->CurrentWindow->Name, kName) == 0;
}

float GuiWindow::PixelToUnit() {
  float s = ImGui::GetIO().DisplayFramebufferScale.x;
  // A framebuffer scale of 2 gives 0.5 units per pixel; a scale not yet set counts as 1.
  return s > 0 ? 1.0f / s : 1.0f;
}

}  // namespace tw
