#include "platform/gui/GuiSystem.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>

#include "platform/engine/Engine.h"
#include "platform/gui/GuiWindow.h"
#include "platform/render/Font.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Graphics.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace tw {

struct GuiSystem::ImGuiState {
  std::shared_ptr<GlContext> context;  // ImGui's GL objects must go before the context
  ImGuiContext* imgui = nullptr;
  // The pointer as the window's events last placed it. The backend only asks SDL for the
  // pointer while the window has keyboard focus, which a hidden or offscreen window never
  // gets; following the events works in every case.
  ImVec2 pointer{-FLT_MAX, -FLT_MAX};
  ~ImGuiState() {
    context->MakeCurrent();
    ImGui::SetCurrentContext(imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui);
  }
};

GuiSystem::GuiSystem(Engine& engine) : engine_(engine) {}
GuiSystem::~GuiSystem() = default;

void GuiSystem::AttachWindow(Window& window, RenderSystem& renderer) {
  if (imgui_) return;
  imgui_ = std::make_unique<ImGuiState>();
  imgui_->context = window.context();
  imgui_->imgui = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the debug GUI keeps no layout file
  io.Fonts->AddFontFromFileTTF(Font::kDefaultPath, 15.0f);
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window.context()->window(), window.context()->glContext());
  ImGui_ImplOpenGL3_Init("#version 330");
  ImGuiState* state = imgui_.get();
  window.AddEventHook([state](const SDL_Event& e) {
    ImGui::SetCurrentContext(state->imgui);
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_MOUSEMOTION)
      state->pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
      state->pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE)
      state->pointer = {-FLT_MAX, -FLT_MAX};
  });
  renderer.SetFrameOverlayDrawer([] {
    if (ImDrawData* d = ImGui::GetDrawData(); d && d->Valid) ImGui_ImplOpenGL3_RenderDrawData(d);
  });
}

void GuiSystem::Render() {
  ++passes_;
  if (!imgui_) {
    engine_.world().DispatchGUI();
    return;
  }
  ImGui::SetCurrentContext(imgui_->imgui);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::GetIO().MousePos = imgui_->pointer;
  ImGui::NewFrame();
  GuiWindow::Begin();
  engine_.world().DispatchGUI();
  GuiWindow::End();
  ImGui::Render();
  // The debug GUI is drawn over the scene's picture: when its own drawing changes, the
  // next frame the render interval draws is drawn even where the scene is the same.
  FrameSignature signature;
  if (ImDrawData* d = ImGui::GetDrawData(); d && d->Valid) {
    for (int i = 0; i < d->CmdListsCount; ++i) {
      const ImDrawList* list = d->CmdLists[i];
      signature.AddBytes(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
      signature.AddBytes(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    }
  }
  if (signature.value() != lastSignature_) {
    lastSignature_ = signature.value();
    Graphics::Of(engine_).Invalidate();
  }
}

}  // namespace tw
