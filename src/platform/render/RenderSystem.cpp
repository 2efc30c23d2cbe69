/*
 * Draws the world and the screen overlay into an off-screen frame, and skips the work when the
 * picture would not change. DrawFrame first gathers on the CPU: mesh instances grouped for
 * instancing, one quad batch per camera and one for the overlay. It hashes all of that with Sign,
 * and only a new signature or new targets lead on to the shadow map, the cameras in depth order
 * and the overlay. The result stays in frameFbo, which EndFrame presents and ReadFrame copies out.
 * Render comes before EndFrame in a frame, because EndFrame acts on the `drew` flag that Render
 * sets.
 */
#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/ShapeImages.h"
#include "platform/render/Shaders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace tw {
namespace {

/// Per-instance data of an instanced mesh draw (matches the mesh shader's attributes 3-9).
struct Instance {
  // Goes to the GPU as raw bytes. The model takes attributes 3 to 6, one column each, then color
  // is 7, color2 8 and uv 9; DrawGroup and the shader must change together with this layout.
  Mat4 model;
  Color color, color2;
  float uv[4];  // scale x, y, offset x, y
};

struct GpuMesh {
  // Weak, so the cache does not keep a mesh alive, and so Upload can tell whether a cached address
  // still belongs to the same mesh.
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct GroupKey {
  // All that must match for renderers to share one instanced draw. Colours and texture scale are
  // left out because they travel per instance: two crates that differ in colour alone still share
  // a group.
  const Mesh* mesh;
  int shader;
  int texture;
  bool transparent;
  bool castShadows;
  bool operator==(const GroupKey&) const = default;
};
struct GroupKeyHash {
  size_t operator()(const GroupKey& k) const {
    // Collisions cost a little time but no correctness, as the map still compares keys with ==.
    return std::hash<const void*>()(k.mesh) ^ (static_cast<size_t>(k.shader) << 1) ^
           (static_cast<size_t>(k.texture) << 4) ^ (k.transparent ? 0x100u : 0u) ^ (k.castShadows ? 0x200u : 0u);
  }
};
struct Group {
  GroupKey key;
  MeshPtr mesh;  // keeps the mesh alive while it is drawn
  // The group's slice of `instances`, counted in instances, not bytes.
  size_t first = 0, count = 0;
};

/// World-space axis-aligned box of a local box under `m`.
void TransformBounds(const Mat4& m, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi) {
  // Transforms the centre as a point and sums the half extents through the absolute matrix
  // entries, which covers all eight corners without visiting them. Half extents (1, 2, 3) turned
  // 90 degrees about z become (2, 1, 3).
  Vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
  Vec3 wc = m.TransformPoint(c);
  Vec3 we{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
          std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
          std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  outLo = wc - we;
  outHi = wc + we;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

struct RenderSystem::Impl {
  Engine& engine;
  // Declared ahead of the members that own GL objects, so it is destroyed after them.
  std::shared_ptr<GlContext> context;
  Options options;
  Graphics* graphics;

  GlProgram meshProgram{shaders::kMeshVertex, shaders::kMeshFragment};
  GlProgram depthProgram{shaders::kDepthVertex, shaders::kDepthFragment};
  GlProgram quadProgram{shaders::kQuadVertex, shaders::kQuadFragment};
  GlProgram skyProgram{shaders::kSkyVertex, shaders::kSkyFragment};
  QuadBatch batch;                                     // the overlay
  QuadBatch* worldBatch = nullptr;                     // where the Add* helpers put world quads
  std::vector<std::unique_ptr<QuadBatch>> cameraBatches;  // world quads, one per camera
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes;
  GLuint white = 0, fontAtlas = 0;
  GLuint shapes[5] = {};
  struct TableTexture {
    GLuint id = 0;
    int version = 0;
  };
  std::unordered_map<int, TableTexture> tableTextures;

  // Frame targets: `drawFbo` (multisampled when asked) resolves into `frameFbo`.
  int targetW = 0, targetH = 0;
  GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;
  GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
  GLuint shadowFbo = 0, shadowTex = 0;

  const Material defaultMaterial;
  std::function<void()> frameOverlayDrawer;
  Stats stats;
  int framesDrawn = 0;
  bool drew = false;
  std::uint64_t lastSignature = 0;  // of the picture in frameFbo

  // Per-frame scratch, kept to avoid reallocating.
  std::vector<Instance> instances;
  std::vector<Group> groups;
  std::unordered_map<GroupKey, size_t, GroupKeyHash> groupIndex;
  // Parallel to `groups` by index. It may be longer than `groups`, because vectors from busier
  // frames are kept, emptied, for their capacity.
  std::vector<std::vector<Instance>> groupInstances;
  std::vector<Font::GlyphQuad> glyphs;
  bool haveCasters = false;
  Vec3 castersLo{}, castersHi{};

  Impl(Engine& e, std::shared_ptr<GlContext> c, Options o)
      : engine(e), context(std::move(c)), options(o), graphics(&Graphics::Of(e)) {
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, px, false);
    // `shapes` is indexed by the Shape value, so this loop and the array size must cover each
    // Shape that a sprite can have.
    for (int s = 0; s < 5; ++s) {
      Image img = ShapeImages::Make(static_cast<SpriteRenderer::Shape>(s), 64);
      shapes[s] = MakeTexture(img.width, img.height, GL_RGBA8, GL_RGBA, img.pixels.data(), true);
    }
    const Font::Atlas& a = Font::Default().atlas();
    if (a.width > 0) {
      fontAtlas = MakeTexture(a.width, a.height, GL_R8, GL_RED, a.coverage.data(), true);
      // The atlas has coverage in its red channel alone. The swizzle makes it read as (1, 1, 1,
      // coverage), so text goes through the same quad shader as coloured textures. It acts on the
      // bound texture, which MakeTexture leaves bound.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
      fontAtlas = white;
    }
  }

  ~Impl() {
    // The context must be current for the deletes here and also for the QuadBatch members, whose
    // destructors run after this body.
    context->MakeCurrent();
    for (auto& [k, m] : meshes) Release(m);
    for (auto& [k, t] : tableTextures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white);
    glDeleteTextures(5, shapes);
    // Without a font atlas this is the same GL name as `white`, which is already deleted above.
    if (fontAtlas != white) glDeleteTextures(1, &fontAtlas);
    ReleaseTargets();
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &emptyVao);
  }

  // Makes a repeating, linearly filtered texture from 8-bit data and leaves it bound to the active
  // unit.
  static GLuint MakeTexture(int w, int h, GLint internal, GLenum format, const void* data, bool mips) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are tightly packed. An RGB row 3 pixels wide is 9 bytes, and GL's default alignment of
    // 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
  }

  static void Release(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
    // Back to zero names and an empty weak pointer, so Upload sees the entry as not yet made.
    m = {};
  }

  // ----- resources -----
  /// GPU copies of images the table no longer holds (a closed screenshot preview).
  void ReleaseRemovedTextures() {
    std::erase_if(tableTextures, [&](auto& entry) {
      if (graphics->textures().Find(entry.first)) return false;
      if (entry.second.id) glDeleteTextures(1, &entry.second.id);
      return true;
    });
  }

  // Gives the GL texture for a table image, uploading it on first use or when its version has
  // moved on. Id 0, a removed id and an empty image all give white. The Add* helpers call it too,
  // so an upload can happen while quads are gathered, before DrawFrame has decided whether to
  // draw.
  GLuint TableTextureId(int id) {
    if (id == 0) return white;
    const TextureTable& table = graphics->textures();
    const Image* img = table.Find(id);
    if (!img || img->empty()) return white;
    TableTexture& t = tableTextures[id];
    if (t.version != table.version(id)) {
      // GL may hand the freed name out again, so the name alone does not show that the image
      // changed; Sign therefore adds the table's change count as well.
      if (t.id) glDeleteTextures(1, &t.id);
      GLenum fmt = img->channels == 4 ? GL_RGBA : GL_RGB;
      t.id = MakeTexture(img->width, img->height, img->channels == 4 ? GL_RGBA8 : GL_RGB8, fmt, img->pixels.data(), true);
      t.version = table.version(id);
    }
    return t.id;
  }

  // Returns the GPU copy of a mesh, making it on first use. Vertex layout, index buffer and
  // instance divisors are stored in the vertex array here; the instance pointers differ per group
  // and are left to DrawGroup.
  GpuMesh& Upload(const MeshPtr& mesh) {
    GpuMesh& g = meshes[mesh.get()];
    // The key is a bare address, which a later mesh may reuse, so a hit counts only if the weak
    // pointer still leads to this very mesh.
    if (g.vao && g.source.lock() == mesh) return g;
    if (g.vao) Release(g);  // a new mesh reusing a freed one's address
    g.source = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Mesh::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Mesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Mesh::Vertex, uv)));
    // The element buffer binding is part of the vertex array, so it has to be made while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (int i = 0; i < 7; ++i) {
      glEnableVertexAttribArray(static_cast<GLuint>(3 + i));
      // Divisor 1 advances attributes 3 to 9 once per instance instead of once per vertex.
      glVertexAttribDivisor(static_cast<GLuint>(3 + i), 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return g;
  }

  void ReleaseTargets() {
    // Without multisampling both names are the same framebuffer. GL ignores zero and names no
    // longer in use, so the repeat and a first call with nothing made do no harm.
    GLuint fbos[2] = {drawFbo, frameFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[3] = {drawColor, drawDepth, frameDepth};
    glDeleteRenderbuffers(3, rbs);
    glDeleteTextures(1, &frameColor);
    drawFbo = frameFbo = drawColor = drawDepth = frameDepth = frameColor = 0;
  }

  /// True when the targets were (re)made: they hold no picture yet.
  bool EnsureTargets(int w, int h) {
    // False means that the picture of the last drawn frame is still there to keep. DrawFrame needs
    // true after a resize, since an equal signature would otherwise leave a blank target.
    if (w == targetW && h == targetH && frameFbo) return false;
    ReleaseTargets();
    targetW = w;
    targetH = h;
    glGenFramebuffers(1, &frameFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glGenTextures(1, &frameColor);
    glBindTexture(GL_TEXTURE_2D, frameColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
    glGenRenderbuffers(1, &frameDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
    if (options.msaaSamples > 0) {
      glGenFramebuffers(1, &drawFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
      glGenRenderbuffers(1, &drawColor);
      glBindRenderbuffer(GL_RENDERBUFFER, drawColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, options.msaaSamples, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor);
      glGenRenderbuffers(1, &drawDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, drawDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, options.msaaSamples, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Multisampled frame not supported; drawing without it.");
        glDeleteFramebuffers(1, &drawFbo);
        drawFbo = 0;
        // Remembered, so that the next resize does not try multisampling again.
        options.msaaSamples = 0;
      }
    }
    // Single-sampled drawing goes straight into frameFbo, and DrawFrame skips the resolve when the
    // two are equal.
    if (!drawFbo) drawFbo = frameFbo;
    return true;
  }

  void EnsureShadowMap() {
    // Made on the first frame that needs shadows and then kept, as its size does not depend on the
    // window.
    if (shadowFbo || options.shadowMapSize <= 0) return;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options.shadowMapSize, options.shadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Depth 1 is the far end, so with the LEQUAL comparison a lookup outside the map counts as
    // lit.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // Sampling now returns the result of the depth comparison instead of the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // The framebuffer has a depth attachment only, so no colour buffer may be named for drawing or
    // reading.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }

  // ----- gathering -----
  void GatherMeshes() {
    // Clearing the inner vectors keeps their memory for this frame.
    for (auto& v : groupInstances) v.clear();
    groups.clear();
    groupIndex.clear();
    haveCasters = false;
    stats.meshInstances = 0;
    for (MeshRenderer* r : engine.world().FindObjectsOfType<MeshRenderer>()) {
      if (!r->mesh || r->mesh->indices.empty()) continue;
      const Material* mat = r->sharedMaterial ? r->sharedMaterial.get() : &defaultMaterial;
      GroupKey key{r->mesh.get(), static_cast<int>(mat->shader), mat->mainTexture, mat->transparent, r->castShadows};
      // groups.size() is the index the group will get when it is pushed just below, so the map,
      // `groups` and `groupInstances` stay in step.
      auto [it, added] = groupIndex.try_emplace(key, groups.size());
      if (added) {
        groups.push_back({key, r->mesh, 0, 0});
        if (groupInstances.size() < groups.size()) groupInstances.emplace_back();
      }
      const Transform& t = r->transform();
      Instance in;
      in.model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
      in.color = mat->color;
      in.color2 = mat->GetColor("_SecondaryColor");
      if (mat->shader == Material::Shader::Grid && mat->HasColor("_MainColor")) in.color = mat->GetColor("_MainColor");
      in.uv[0] = mat->mainTextureScale.x;
      in.uv[1] = mat->mainTextureScale.y;
      in.uv[2] = mat->mainTextureOffset.x;
      in.uv[3] = mat->mainTextureOffset.y;
      if (r->castShadows) {
        Vec3 lo, hi;
        TransformBounds(in.model, r->mesh->boundsMin, r->mesh->boundsMax, lo, hi);
        // The first caster sets the box outright. Merging it with the stored corners would drag in
        // the origin or the box of an earlier frame.
        if (!haveCasters) {
          castersLo = lo, castersHi = hi;
        } else {
          castersLo = {std::min(castersLo.x, lo.x), std::min(castersLo.y, lo.y), std::min(castersLo.z, lo.z)};
          castersHi = {std::max(castersHi.x, hi.x), std::max(castersHi.y, hi.y), std::max(castersHi.z, hi.z)};
        }
        haveCasters = true;
      }
      groupInstances[it->second].push_back(in);
      ++stats.meshInstances;
    }
    // One upload for all groups; each draw points the instance attributes at its slice.
    instances.clear();
    // Joins the per-group lists end to end: groups of 3 and 2 instances get first = 0 and first =
    // 3. Sign hashes this joined array, so it has to be ready before anything is uploaded.
    for (size_t g = 0; g < groups.size(); ++g) {
      groups[g].first = instances.size();
      groups[g].count = groupInstances[g].size();
      instances.insert(instances.end(), groupInstances[g].begin(), groupInstances[g].end());
    }
  }

  void UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
  }

  // Draws all instances of one group with the currently bound program. UploadInstances must have
  // filled instanceVbo from the same gathering, as first and count refer to that data.
  void DrawGroup(const Group& g) {
    GpuMesh& gm = Upload(g.mesh);
    glBindVertexArray(gm.vao);
    // glVertexAttribPointer records whichever array buffer is bound at the time, and Upload may
    // have bound another one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // Pointing the attributes at a byte offset selects the slice: a group with first = 3 starts
    // three Instance sizes into the buffer.
    const size_t base = g.first * sizeof(Instance);
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + sizeof(float) * 4 * static_cast<size_t>(c)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color2)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, uv)));
    // Times how long the driver holds the CPU in the call, not how long the GPU takes to draw.
    auto t0 = std::chrono::steady_clock::now();
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.count));
    stats.driverDrawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++stats.drawCalls;
  }

  // ----- passes -----
  Mat4 ShadowPass(const Light& light) {
    EnsureShadowMap();
    const Quat q = light.transform().rotation();
    // A directional light has no place that matters, so the eye sits at the origin and the box
    // below does the framing.
    Mat4 view = Mat4::View({0, 0, 0}, q);
    Vec3 lo, hi;
    TransformBounds(view, castersLo, castersHi, lo, hi);
    const float pad = 0.5f;
    // Fits the projection to the casters' box in light space. The padding also gives a perfectly
    // flat caster some extent, without which Ortho would divide by zero. The near plane lies 50
    // units towards the light: a box with z from -3 to 4 gets -53 to 4.5.
    Mat4 proj = Mat4::Ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad, lo.z - 50, hi.z + pad);
    Mat4 lightViewProj = proj * view;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, options.shadowMapSize, options.shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shade
    // themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    depthProgram.Use();
    depthProgram.Set("uViewProj", lightViewProj);
    for (const Group& g : groups)
      if (g.key.castShadows && !g.key.transparent) DrawGroup(g);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lightViewProj;
  }

  void DrawSky(const Camera& cam) {
    skyProgram.Use();
    skyProgram.Set("uTop", cam.backgroundTop.r, cam.backgroundTop.g, cam.backgroundTop.b, 1);
    skyProgram.Set("uBottom", cam.backgroundBottom.r, cam.backgroundBottom.g, cam.backgroundBottom.b, 1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // A vertex array must be bound to draw, even though the sky's three vertices have no
    // attributes.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // glClear obeys the depth mask too, so with the mask left off the next depth clear would do
    // nothing.
    glDepthMask(GL_TRUE);
  }

  void DrawMeshes(const Camera& cam, const Mat4& viewProj, const Light* light, bool shadows, const Mat4& lightViewProj) {
    meshProgram.Use();
    meshProgram.Set("uViewProj", viewProj);
    meshProgram.Set("uLightViewProj", lightViewProj);
    meshProgram.Set("uCamPos", cam.transform().position());
    Light fallback;  // a scene without a light still gets soft ambient and a sun from above
    const Light& l = light ? *light : fallback;
    // The fallback light belongs to no object, so its direction is a constant here and its
    // transform is not read.
    Vec3 dir = light ? light->transform().forward() : Vec3{0.3f, -0.8f, 0.5f}.Normalized();
    meshProgram.Set("uLightDir", dir);
    meshProgram.Set("uLightColor", Vec3{l.color.r, l.color.g, l.color.b} * l.intensity);
    meshProgram.Set("uAmbSky", Vec3{l.ambientSky.r, l.ambientSky.g, l.ambientSky.b});
    meshProgram.Set("uAmbGround", Vec3{l.ambientGround.r, l.ambientGround.g, l.ambientGround.b});
    meshProgram.Set("uShadowStrength", shadows ? l.shadowStrength : 0.0f);
    // max keeps the division valid when shadows are turned off with a size of 0.
    meshProgram.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, options.shadowMapSize)));
    meshProgram.Set("uTex", 0);
    meshProgram.Set("uShadow", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex : 0);
    // Back to unit 0 before the loop, so that binding or uploading mesh textures does not replace
    // the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Opaque groups go first and write depth. Transparent ones then blend over them, hidden by
    // nearer opaque surfaces but leaving no depth that could hide what is drawn later.
    for (int pass = 0; pass < 2; ++pass) {
      const bool transparent = pass == 1;
      if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
      for (const Group& g : groups) {
        if (g.key.transparent != transparent) continue;
        meshProgram.Set("uShader", g.key.shader);
        glBindTexture(GL_TEXTURE_2D, TableTextureId(g.key.texture));
        DrawGroup(g);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Turns the polyline into one quad per segment, with width and colour blended by the distance
  // covered. For points at 0, 1 and 4 m the first segment spans t = 0 to 0.25; with widths of 0.1
  // to 0.2 the joint is 0.125 wide.
  void AddLine(const LineRenderer& lr, const Camera& cam) {
    const auto& pts = lr.positions();
    if (pts.size() < 2) return;
    Color tint = lr.sharedMaterial ? lr.sharedMaterial->color : Color{1, 1, 1, 1};
    GLuint tex = lr.sharedMaterial ? TableTextureId(lr.sharedMaterial->mainTexture) : white;
    const Transform& t = lr.transform();
    Mat4 m = lr.useWorldSpace ? Mat4::Identity() : Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    std::vector<Vec3> w(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) w[i] = m.TransformPoint(pts[i]);
    // Repeating the first point adds the closing segment, which then counts in the total length
    // like the others.
    if (lr.loop) w.push_back(w.front());
    const Vec3 eye = cam.transform().position();
    const size_t n = w.size();
    float total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += Vec3::Distance(w[i], w[i + 1]);
    auto sideAt = [&](size_t i) {
      // The tangent runs from the previous point to the next, and at the two ends over one
      // segment. Crossed with the direction to the eye it turns the ribbon to the camera. Both
      // segments at a joint get the same side vector, so their edges meet without a gap.
      Vec3 tangent = (w[std::min(i + 1, n - 1)] - w[i > 0 ? i - 1 : 0]).Normalized();
      Vec3 side = Vec3::Cross(tangent, (eye - w[i]).Normalized()).Normalized();
      return side;
    };
    float along = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      float seg = Vec3::Distance(w[i], w[i + 1]);
      // When all points coincide there is no length to divide by, so the range falls back to 0 to
      // 1.
      float t0 = total > 0 ? along / total : 0, t1 = total > 0 ? (along + seg) / total : 1;
      float w0 = lr.startWidth + (lr.endWidth - lr.startWidth) * t0, w1 = lr.startWidth + (lr.endWidth - lr.startWidth) * t1;
      Vec3 s0 = sideAt(i) * (w0 * 0.5f), s1 = sideAt(i + 1) * (w1 * 0.5f);
      // The two corners at the segment's start come first, because AddQuad gives its first colour
      // to corners 0 and 1.
      Vec3 p[4] = {w[i] - s0, w[i] + s0, w[i + 1] + s1, w[i + 1] - s1};
      // Tile uses the distance itself, one texture repeat per unit of length, while Stretch lays
      // the texture once along the whole line.
      float u0 = lr.textureMode == LineRenderer::TextureMode::Tile ? along : t0;
      float u1 = lr.textureMode == LineRenderer::TextureMode::Tile ? along + seg : t1;
      Vec2 uv[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
      worldBatch->AddQuad(tex, p, uv, Mul(tint, Color::Lerp(lr.startColor, lr.endColor, t0)),
                    Mul(tint, Color::Lerp(lr.startColor, lr.endColor, t1)));
      along += seg;
    }
  }

  void AddSprite(const SpriteRenderer& s, const Camera& cam) {
    const Transform& t = s.transform();
    Vec3 pos = t.position(), scale = t.lossyScale();
    Vec3 right, up;
    if (s.faceCamera) {
      // Built from the camera's axes, so the object's own rotation has no effect here; its scale
      // still does.
      right = cam.transform().right() * (s.size.x * scale.x * 0.5f);
      up = cam.transform().up() * (s.size.y * scale.y * 0.5f);
    } else {
      Quat q = t.rotation();
      right = q * Vec3{s.size.x * scale.x * 0.5f, 0, 0};
      up = q * Vec3{0, s.size.y * scale.y * 0.5f, 0};
    }
    Vec3 p[4] = {pos - right - up, pos + right - up, pos + right + up, pos - right + up};
    // Unflipped, the bottom corners get v = 1 and the top ones v = 0, so the image's first row
    // ends up on top.
    float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = s.flipY ? 0.0f : 1.0f, v1 = 1 - v0;  // image rows run top down
    Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // A table texture takes precedence; the built-in shape is used when the id is 0.
    GLuint tex = s.texture ? TableTextureId(s.texture) : shapes[static_cast<int>(s.shape)];
    Color c = s.sharedMaterial ? Mul(s.color, s.sharedMaterial->color) : s.color;
    worldBatch->AddQuad(tex, p, uv, c);
  }

  void AddText(const TextMesh& tm) {
    if (tm.text.empty()) return;
    const Font& font = Font::Default();
    constexpr float kPx = 64;  // layout size; scaled to characterSize
    Vec2 block = font.Measure(tm.text, kPx);
    int a = static_cast<int>(tm.anchor);
    // The anchor value counts through a 3 by 3 grid, with the column in a % 3 and the row in a /
    // 3. Value 5 is column 2, row 1, which gives ax = 1 and ay = 0.5.
    float ax = (a % 3) * 0.5f, ay = 1.0f - (a / 3) * 0.5f;  // 0 left / 1 right, 1 top / 0 bottom
    // Layout starts at a baseline, so the ascent is taken off to place the block's top at block.y
    // * ay. A block 100 wide and 80 high with both factors at 0.5 starts at x = -50 and has its
    // top at 40, centred on the origin.
    Vec2 start{-block.x * ax, -font.Ascent(kPx) + block.y * ay};
    glyphs.clear();
    font.Layout(tm.text, kPx, start, glyphs);
    const Transform& t = tm.transform();
    float k = tm.characterSize / kPx;
    Mat4 m = Mat4::TRS(t.position(), t.rotation(), t.lossyScale() * k);
    Color c = tm.sharedMaterial ? Mul(tm.color, tm.sharedMaterial->color) : tm.color;
    for (const auto& g : glyphs) {
      Vec3 p[4] = {m.TransformPoint({g.min.x, g.min.y, 0}), m.TransformPoint({g.max.x, g.min.y, 0}),
                   m.TransformPoint({g.max.x, g.max.y, 0}), m.TransformPoint({g.min.x, g.max.y, 0})};
      // Atlas rows run top down as well, so a glyph's lower edge takes the larger v.
      Vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
      worldBatch->AddQuad(fontAtlas, p, uv, c);
    }
  }

  void AddParticles(const ParticleEmitter& pe, const Camera& cam) {
    // All quads lie parallel to the camera's image plane, so the two axes are fetched once and
    // merely scaled per particle.
    Vec3 right = cam.transform().right(), up = cam.transform().up();
    Color tint = pe.sharedMaterial ? pe.sharedMaterial->color : Color{1, 1, 1, 1};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    GLuint tex = shapes[static_cast<int>(SpriteRenderer::Shape::Circle)];
    for (const auto& p : pe.particles()) {
      float h = pe.SizeOf(p) * 0.5f;
      Vec3 r = right * h, u = up * h;
      Vec3 q[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      worldBatch->AddQuad(tex, q, uv, Mul(tint, pe.ColorOf(p)));
    }
  }

  /// Lines, sprites, 3D text and particles seen by `cam`, into `batch` (CPU only).
  void GatherWorldQuads(const Camera& cam, QuadBatch& target) {
    // The Add* helpers write to whichever batch this points at, so it is set before the first of
    // them runs. Lines, sprites, text and particles go in one after another, and that is also
    // their drawing order: these quads write no depth, so later ones blend over earlier ones.
    worldBatch = &target;
    target.Clear();
    World& world = engine.world();
    for (LineRenderer* lr : world.FindObjectsOfType<LineRenderer>()) AddLine(*lr, cam);
    auto sprites = world.FindObjectsOfType<SpriteRenderer>();
    // Stable, so sprites of equal order keep the order in which they were found and do not swap
    // places between frames.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (SpriteRenderer* s : sprites) AddSprite(*s, cam);
    for (TextMesh* tm : world.FindObjectsOfType<TextMesh>()) AddText(*tm);
    for (ParticleEmitter* pe : world.FindObjectsOfType<ParticleEmitter>()) AddParticles(*pe, cam);
    // AddQuad writes six vertices per quad.
    stats.worldQuads += static_cast<int>(target.vertexCount() / 6);
  }

  void DrawWorldQuads(QuadBatch& quads, const Mat4& viewProj) {
    if (quads.empty()) return;
    quadProgram.Use();
    quadProgram.Set("uMVP", viewProj);
    quadProgram.Set("uTex", 0);
    glEnable(GL_DEPTH_TEST);
    // Quads are tested against the meshes' depth but do not write their own, so the transparent
    // edge of one does not cut a hole in another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stats.drawCalls += TimedBatchDraw(quads);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  /// The screen overlay into `batch` (CPU only).
  void GatherOverlay() {
    const auto& items = graphics->overlay().items();
    stats.overlayItems = static_cast<int>(items.size());
    batch.Clear();
    const Font& font = Font::Default();
    for (const auto& it : items) {
      switch (it.kind) {
        case OverlayDrawList::Kind::Rect:
        case OverlayDrawList::Kind::Sprite: {
          Vec3 p[4] = {{it.min.x, it.min.y, 0}, {it.max.x, it.min.y, 0}, {it.max.x, it.max.y, 0}, {it.min.x, it.max.y, 0}};
          // Sprite UVs have v up; image rows (and so texture rows) run top down.
          Vec2 uv[4] = {{it.uvMin.x, 1 - it.uvMin.y}, {it.uvMax.x, 1 - it.uvMin.y}, {it.uvMax.x, 1 - it.uvMax.y},
                        {it.uvMin.x, 1 - it.uvMax.y}};
          if (it.kind == OverlayDrawList::Kind::Rect) {
            // A rectangle samples a solid spot of the font atlas instead of a texture of its own,
            // so panels and the text on them stay in one run and one draw call.
            const Vec2 solid = font.atlas().solidUv;
            const Vec2 suv[4] = {solid, solid, solid, solid};
            batch.AddQuad(fontAtlas, p, suv, it.color);
          } else {
            batch.AddQuad(TableTextureId(it.textureId), p, uv, it.color);
          }
          break;
        }
        case OverlayDrawList::Kind::Text: {
          glyphs.clear();
          font.Layout(it.text, it.pixelSize, it.min, glyphs);
          for (const auto& g : glyphs) {
            Vec3 p[4] = {{g.min.x, g.min.y, 0}, {g.max.x, g.min.y, 0}, {g.max.x, g.max.y, 0}, {g.min.x, g.max.y, 0}};
            Vec2 uv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
            batch.AddQuad(fontAtlas, p, uv, it.color);
          }
          break;
        }
      }
    }
  }

  void DrawOverlay(int w, int h) {
    if (batch.empty()) return;
    quadProgram.Use();
    // Maps pixels to clip space with the origin at the bottom left: at a width of 800, x = 400
    // lands on 0. The quads' z of 0 lies midway between the planes.
    Mat4 ortho = Mat4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1);
    quadProgram.Set("uMVP", ortho);
    quadProgram.Set("uTex", 0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque. Source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stats.drawCalls += TimedBatchDraw(batch);
    glDisable(GL_BLEND);
  }

  int TimedBatchDraw(QuadBatch& quads) {
    auto t0 = std::chrono::steady_clock::now();
    int calls = quads.Draw();
    stats.driverDrawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return calls;
  }

  /// Draws the frame unless it would be the picture already in `frameFbo` (nothing seen
  /// has changed since): false when it kept the last one.
  bool DrawFrame() {
    const Screen& s = engine.screen();
    // Targets need at least one pixel, even when the window reports a size of zero.
    const int w = std::max(1, s.width), h = std::max(1, s.height);
    stats = {};
    bool resized = EnsureTargets(w, h);
    GatherMeshes();
    const Light* light = engine.world().FindObjectOfType<Light>();
    const bool shadows = light && light->shadows && haveCasters && options.shadowMapSize > 0 && light->shadowStrength > 0;
    auto cams = engine.world().FindObjectsOfType<Camera>();
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    while (cameraBatches.size() < cams.size()) cameraBatches.push_back(std::make_unique<QuadBatch>());
    std::vector<Mat4> viewProjs;
    for (size_t i = 0; i < cams.size(); ++i) {
      const Transform& t = cams[i]->transform();
      // The view is applied first and the projection second. The same matrix serves the signature,
      // the meshes and the quads of this camera.
      viewProjs.push_back(Mat4::Perspective(cams[i]->fieldOfView, cams[i]->aspect(), cams[i]->nearClipPlane,
                                            cams[i]->farClipPlane) *
                          Mat4::View(t.position(), t.rotation()));
      GatherWorldQuads(*cams[i], *cameraBatches[i]);
    }
    GatherOverlay();

    // Comes after all gathering, because it reads the instances, groups and batches that were just
    // filled.
    std::uint64_t signature = Sign(cams, viewProjs, light, shadows, w, h);
    // Returning here skips the instance upload and the passes. `stats` then has this frame's
    // gathered counts but zero draw calls.
    if (!resized && signature == lastSignature) return false;
    lastSignature = signature;

    UploadInstances();
    Mat4 lightViewProj;
    if (shadows) lightViewProj = ShadowPass(*light);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glViewport(0, 0, w, h);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (size_t i = 0; i < cams.size(); ++i) {
      // The first camera paints the sky whatever its setting, so the plain clear colour does not
      // show behind it.
      if (cams[i]->clearSky || i == 0) DrawSky(*cams[i]);
      // A later camera starts with empty depth and so draws over the earlier picture instead of
      // intersecting with it.
      if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
      DrawMeshes(*cams[i], viewProjs[i], light, shadows, lightViewProj);
      DrawWorldQuads(*cameraBatches[i], viewProjs[i]);
    }
    DrawOverlay(w, h);

    if (drawFbo != frameFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
      // Resolves the samples into the plain texture; both rectangles have the same size, as a
      // multisample blit requires.
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glBindVertexArray(0);
    return true;
  }

  /// Everything the frame is drawn from: equal signatures draw equal pictures.
  std::uint64_t Sign(const std::vector<Camera*>& cams, const std::vector<Mat4>& viewProjs, const Light* light,
                     bool shadows, int w, int h) const {
    // Whatever the passes read has to be added here. A new uniform or setting that is left out
    // would change without a redraw, and the old picture would stay.
    FrameSignature sig;
    sig.Add(w);
    sig.Add(h);
    sig.Add(graphics->invalidations());
    sig.Add(graphics->textures().changes());
    sig.AddBytes(instances.data(), instances.size() * sizeof(Instance));
    for (const Group& g : groups) {
      sig.Add(g.key.mesh);
      sig.Add(g.key.shader);
      sig.Add(g.key.texture);
      sig.Add(static_cast<int>(g.key.transparent) | (static_cast<int>(g.key.castShadows) << 1));
      // The instance bytes are one joined array, so the counts tell where one group ends and the
      // next begins.
      sig.Add(g.count);
    }
    for (size_t i = 0; i < cams.size(); ++i) {
      sig.Add(viewProjs[i]);
      sig.Add(cams[i]->transform().position());
      sig.Add(cams[i]->backgroundTop);
      sig.Add(cams[i]->backgroundBottom);
      sig.Add(static_cast<int>(cams[i]->clearSky));
      cameraBatches[i]->Sign(sig);
    }
    sig.Add(static_cast<int>(shadows));
    if (light) {
      sig.Add(light->transform().forward());
      sig.Add(light->color);
      sig.Add(light->intensity);
      sig.Add(light->ambientSky);
      sig.Add(light->ambientGround);
      sig.Add(light->shadowStrength);
    }
    batch.Sign(sig);
    return sig.value();
  }
};

RenderSystem::RenderSystem(Engine& engine, std::shared_ptr<GlContext> context, Options options) {
  // Headless: impl_ stays null, and the other methods check for that and do nothing or return
  // empty values.
  if (!context) return;
  // Must precede the construction of Impl, which makes GL objects in its members and its
  // constructor.
  context->MakeCurrent();
  impl_ = std::make_unique<Impl>(engine, std::move(context), options);
  if (!impl_->meshProgram.ok() || !impl_->quadProgram.ok()) {
    Log::Error("Renderer shaders failed; nothing will be drawn.");
  }
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
  if (!impl_) return;
  Impl& m = *impl_;
  // `drew` ends up true only if a frame was wanted and DrawFrame did not keep the old one.
  // Textures of removed images are freed in between, before gathering looks ids up again.
  m.drew = m.graphics->WillRender(m.engine.clock().frameCount());
  if (m.drew) m.ReleaseRemovedTextures();
  m.drew = m.drew && m.DrawFrame();
  if (m.drew) ++m.framesDrawn;
}

void RenderSystem::EndFrame() {
  // With no new picture there is nothing to swap, and the window goes on showing the last one.
  if (!impl_ || !impl_->drew) return;
  Impl& m = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
  // Draws into frameFbo, so ReadFrame sees its output as well. It runs only on frames that were
  // redrawn, since its content is not part of the signature.
  if (m.frameOverlayDrawer) m.frameOverlayDrawer();
  if (!m.options.present) return;
  int w = 0, h = 0;
  m.context->DrawableSize(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window's drawable size can differ from the frame's, hence the linear filter for scaling.
  glBlitFramebuffer(0, 0, m.targetW, m.targetH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m.context->Swap();
}

// Copies the last finished picture, which also works when the latest Render kept the old one.
// Before the first target exists the result is an empty image.
Image RenderSystem::ReadFrame() {
  if (!impl_ || !impl_->frameFbo) return {};
  Impl& m = *impl_;
  Image img(m.targetW, m.targetH, 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
  // Packs rows without padding, to match the stride of width * 3 bytes used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> rows(img.pixels.size());
  glReadPixels(0, 0, m.targetW, m.targetH, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(m.targetW) * 3;
  for (int y = 0; y < m.targetH; ++y)  // GL rows run bottom up, images top down
    std::copy_n(rows.data() + static_cast<size_t>(y) * stride, stride, img.Row(m.targetH - 1 - y));
  return img;
}

void RenderSystem::SetFrameOverlayDrawer(std::function<void()> draw) {
  if (impl_) impl_->frameOverlayDrawer = std::move(draw);
}

const RenderSystem::Stats& RenderSystem::stats() const {
  // Gives the reference something that outlives the call when there is no renderer.
  static const Stats kNone{};
  return impl_ ? impl_->stats : kNone;
}
int RenderSystem::framesDrawn() const { return impl_ ? impl_->framesDrawn : 0; }
bool RenderSystem::drewThisFrame() const { return impl_ && impl_->drew; }
void RenderSystem::Finish() {
  // Blocks until the GPU has completed all commands issued so far.
  if (impl_) glFinish();
}

}  // namespace tw
