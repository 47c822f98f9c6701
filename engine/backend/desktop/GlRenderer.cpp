/*
 * Draws the world's cameras with OpenGL 3.3. Draw first renders one shadow map around the first
 * camera, then draws the cameras in turn into a multisampled target or straight into the window,
 * and finally resolves the samples. DrawCamera culls and sorts the meshes, merges neighbours that
 * share a BatchKey into instanced draws, and paints opaque meshes, sky, ribbons and transparent
 * meshes in that order. UseLit links lit shader variants on demand and hands each one the camera's
 * uniforms once, through cameraStamp_ and uploadCamera_, which DrawCamera sets. The GL context
 * must be current throughout, and Init must succeed before Draw.
 */
#include "engine/backend/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/backend/desktop/GlShaderSources.h"
#include "engine/backend/desktop/PrimitiveMesh.h"
#include "engine/backend/desktop/RibbonBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
// Lights are taken in the world's order; those past the eighth usable one do not light the
// picture.
constexpr int kMaxLights = 8;
// A material at this queue or later counts as transparent even when its shader does not say so.
constexpr int kTransparentQueue = 3000;
constexpr float kShadowDistance = 25.0f;  // metres around the camera the shadow map covers
constexpr float kShadowDepth = 120.0f;    // metres of casters along the light
constexpr float kDefaultGloss = 0.3f;
// The values of PrimitiveType serve as indexes below this count. meshes_ holds the kinds twice,
// first the fine versions and then the coarse ones, so the coarse form of kind 2 is entry 8.
constexpr int kMeshKinds = 6;
// Below this size over distance a round mesh is drawn coarse: a few dozen pixels across.
constexpr float kCoarseBelow = 0.03f;

// Returns 0 and puts the driver's log into error on failure, leaving no shader object behind. GLSL
// wants the version line first, so the defines follow it in the head, and GL joins the head and
// the source as if they were one text.
GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
  GLuint s = glCreateShader(kind);
  const std::string head = "#version 330 core\n" + defines;
  const char* parts[2] = {head.c_str(), source};
  // The lit sources leave the version line to the caller, the others carry their own.
  if (defines.empty()) glShaderSource(s, 1, &source, nullptr);
  else glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// On failure whatever was made so far is deleted and 0 is returned, so a caller has nothing to
// clean up.
GLuint Link(const char* vertex, const char* fragment, std::string& error, const std::string& defines = {}) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are only marked for deletion here; GL keeps them while they are attached and frees
  // them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Matrix4x4 is indexed by column and then row, which is the layout GL expects, so no transpose is
// asked for.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]); }
GLint Loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// The programs' gamma 2 curve (see GlShaderSources).
float Linear(float c) { return c * c; }
// The colour channels are squared, so 0.5 becomes 0.25. Alpha is a blend weight and not a
// brightness, so it passes through unchanged.
Color Linear(const Color& c) { return {Linear(c.r), Linear(c.g), Linear(c.b), c.a}; }
void SetLinear(GLint location, const Color& c) {
  const Color l = Linear(c);
  glUniform3f(location, l.r, l.g, l.b);
}

// The six planes of a view-projection's frustum, each as (normal, distance) with the inside
// positive.
struct Frustum {
  float p[6][4];
  // A point is inside the view when its clip coordinates satisfy -w <= x <= w, and likewise for y
  // and z. Written as w + x >= 0 and w - x >= 0, each bound is a plane: the matrix's last row plus
  // or minus row i. The planes are not normalised, which does not matter because Sees looks only
  // at a sign.
  explicit Frustum(const Matrix4x4& m) {
    auto row = [&](int r, int c) { return m.m[c][r]; };
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        float* q = p[i * 2 + s];
        const float sign = s == 0 ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c) q[c] = row(3, c) + sign * row(i, c);
      }
  }
  // Rejects a box only when it lies wholly behind one plane. For a plane with normal (1, 0, 0) and
  // distance 5, a box with x extent 1 centred at x = -7 gives -7 + 5 + 1 = -1 and is rejected; at
  // x = -5.5 it gives 0.5 and stays. A box just outside a corner of the view can pass, which costs
  // a needless draw but never loses a visible one.
  bool Sees(const Bounds& b) const {
    for (const auto& q : p) {
      const float reach = std::abs(q[0]) * b.extents.x + std::abs(q[1]) * b.extents.y + std::abs(q[2]) * b.extents.z;
      if (q[0] * b.center.x + q[1] * b.center.y + q[2] * b.center.z + q[3] + reach < 0.0f) return false;
    }
    return true;
  }
};

// The inverse transpose of the model matrix's upper 3x3, column-major, for normals.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  const Matrix4x4 inv = model.inverse();
  // The swapped indexes do the transposing. With a scale of (2, 1, 1) the normal's x is halved
  // while the surface's is doubled, which keeps the normal perpendicular to the surface.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r][c];
}

// How a draw culls faces: closed meshes lose their back faces, a mirrored one's winding is turned.
enum class Facing { Both, Front, MirroredFront };

// One mesh to draw for one camera. The renderer and the material are borrowed, so both must stay
// alive until DrawCamera is done with its lists.
struct DrawCall {
  const Renderer* renderer;
  const Material* material;
  int mesh;  // index into the meshes, coarse ones included
  // The squared distance from the eye to the object's origin. It sorts just as the distance would,
  // without a square root.
  float distance;
  Facing facing;
  Matrix4x4 model;
};

// Planes and quads are open sheets that can be seen from behind, so their back faces must not be
// dropped.
bool Closed(PrimitiveType mesh) { return mesh != PrimitiveType::Plane && mesh != PrimitiveType::Quad; }

// A model matrix with a negative determinant mirrors: its triangles turn the other way round.
bool Mirrors(const Matrix4x4& m) {
  // This is the determinant of the upper 3x3. A scale of (-1, 1, 1) gives -1 and mirrors; (-1, -1,
  // 1) gives 1, because two flips amount to a rotation and leave the winding alone.
  const float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                    m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                    m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
  return det < 0.0f;
}

// What draws that share one instanced draw have in common: program, uniforms, textures, mesh.
struct BatchKey {
  // Materials are compared by address, so two separate materials with equal settings do not share
  // a draw. Anything new that changes a draw's uniforms or state belongs in this key, or draws
  // that differ in it would be merged.
  const Material* material;
  int mesh;
  bool shadows;
  Facing facing;
  bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    // shadows is 0 or 1 and facing 0 to 2, so each combination packs into its own number: mesh 4
    // with shadows and facing 1 gives (4 * 2 + 1) * 3 + 1 = 28. The multiplication then spreads
    // these small numbers over the high bits before they are mixed with the pointer's hash.
    const size_t rest = (static_cast<size_t>(k.mesh) * 2 + k.shadows) * 3 + static_cast<size_t>(k.facing);
    return std::hash<const void*>()(k.material) ^ rest * 0x9e3779b97f4a7c15ull;
  }
};
BatchKey KeyOf(const DrawCall& c) { return {c.material, c.mesh, c.renderer->receiveShadows, c.facing}; }
}  // namespace

// The GL names can only be freed while their context is current, so this has to run before the
// context is deleted. The zero checks allow for an Init that stopped halfway.
GlRenderer::~GlRenderer() {
  for (auto& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (ribbons_.vbo) glDeleteBuffers(1, &ribbons_.vbo);
  if (ribbons_.vao) glDeleteVertexArrays(1, &ribbons_.vao);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  ReleaseShadowMap();
  ReleaseMultisample();
  for (GLuint p : {colorProgram_, depthProgram_, skyProgram_})
    if (p) glDeleteProgram(p);
  for (const LitProgram& p : lit_)
    if (p.id) glDeleteProgram(p.id);
}

// The lit variant with these features, linked the first time it is asked for; null (logged
// once) when it does not build.
GlRenderer::LitProgram* GlRenderer::UseLit(int features) {
  // The feature bits together are the index, so lit_ needs an entry for every combination of them
  // that a draw can ask for.
  LitProgram& lp = lit_[static_cast<size_t>(features)];
  // The failed flag keeps a variant that did not build from being compiled and logged again on
  // each draw; callers simply get null from then on.
  if (!lp.id && !lp.failed) {
    // Every feature is defined, as 1 or 0, so the sources can test the names without checking
    // whether they exist. Bump with fog, for instance, gives BUMP 1 and FOG 1, with the other
    // switches at 0.
    const std::string defines = "#define BATCH " + std::to_string(GlShaderSources::kLitBatch) +
                                "\n#define BUMP " + std::to_string(features & kBump ? 1 : 0) + "\n#define SHADOW " +
                                std::to_string(features & kShadow ? 1 : 0) + "\n#define SOFT " +
                                std::to_string(features & kSoft ? 1 : 0) + "\n#define UNLIT " +
                                std::to_string(features & kUnlit ? 1 : 0) + "\n#define FOG " +
                                std::to_string(features & kFog ? 1 : 0) + "\n#define LOCAL " +
                                std::to_string(features & kLocal ? 1 : 0) + "\n";
    lp.id = Link(GlShaderSources::kLitVertex, GlShaderSources::kLitFragment, litError_, defines);
    if (!lp.id) {
      lp.failed = true;
      Log::Error("renderer: lit program " + std::to_string(features) + ": " + litError_);
      return nullptr;
    }
    const GLuint p = lp.id;
    // The list fills LitUniforms by position, so its order must match the order of the fields
    // there. A uniform that a variant does not use has location -1, and GL silently ignores
    // uploads to it.
    lp.u = {Loc(p, "uModels"), Loc(p, "uNormalMatrices"), Loc(p, "uViewProj"), Loc(p, "uShadowMatrix"),
            Loc(p, "uShadowNormalOffset"), Loc(p, "uTexST"), Loc(p, "uColor"), Loc(p, "uGloss"), Loc(p, "uAmbient"),
            Loc(p, "uEye"), Loc(p, "uLightCount"), Loc(p, "uLightPos"), Loc(p, "uLightDir"), Loc(p, "uLightColor"),
            Loc(p, "uShadowLight"), Loc(p, "uShadowTexel"), Loc(p, "uFog"), Loc(p, "uFogColor")};
    // Sampler units are stored in the program, so setting them once after linking is enough. Units
    // 0, 1 and 2 are the ones DrawCamera binds the colour, bump and shadow textures to.
    glUseProgram(p);
    glUniform1i(Loc(p, "uTex"), 0);
    glUniform1i(Loc(p, "uNormalMap"), 1);
    glUniform1i(Loc(p, "uShadowMap"), 2);
  }
  if (!lp.id) return nullptr;
  glUseProgram(lp.id);
  // Uniforms also stay with their program, so a variant last used for another camera still holds
  // that camera's values. Forgetting its material as well makes the colour, gloss and tiling go up
  // again, since they may have been edited in between.
  if (lp.cameraStamp != cameraStamp_) {
    lp.cameraStamp = cameraStamp_;
    lp.material = nullptr;
    // Init calls UseLit before any camera is drawn, when there is no upload function yet.
    if (uploadCamera_) uploadCamera_(lp.u);
  }
  return &lp;
}

bool GlRenderer::Init(std::string& error) {
  // The plain variant at once, so a lit source that does not build fails here.
  if (!UseLit(0)) {
    error = litError_;
    return false;
  }
  glUseProgram(0);
  // Each program is linked only if the one before it succeeded, so a zero sky program stands for a
  // failure of any of the three, and error still holds the first reason.
  colorProgram_ = Link(GlShaderSources::kColorVertex, GlShaderSources::kColorFragment, error);
  if (colorProgram_) depthProgram_ = Link(GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, error);
  if (depthProgram_) skyProgram_ = Link(GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, error);
  if (!skyProgram_) return false;

  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);

  // A core profile refuses to draw without a bound vertex array, even for the sky, which reads no
  // vertex attributes.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &ribbons_.vao);
  glGenBuffers(1, &ribbons_.vbo);
  glBindVertexArray(ribbons_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, ribbons_.vbo);
  // A ribbon vertex is three floats of position followed by four of colour. The vertex array
  // remembers this layout and the buffer, so DrawCamera only has to refill the buffer.
  const GLsizei ribbonStride = RibbonBuilder::kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ribbonStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ribbonStride, reinterpret_cast<void*>(3 * sizeof(float)));

  for (int t = 0; t < kMeshKinds * 2; ++t) {
    // Indexed, so the driver shades each shared vertex once (software GL shades vertices on
    // one thread). The second half are the coarse versions.
    const PrimitiveMesh pm = PrimitiveMesh::Build(static_cast<PrimitiveType>(t % kMeshKinds), t >= kMeshKinds);
    std::vector<float> unique;
    std::vector<GLuint> indices;
    // Keyed by all the floats of a vertex and compared exactly. Corners that share a position but
    // differ in normal or texture coordinate stay separate, which keeps hard edges hard.
    std::map<std::array<float, PrimitiveMesh::kFloatsPerVertex>, GLuint> seen;
    for (int v = 0; v < pm.vertexCount(); ++v) {
      std::array<float, PrimitiveMesh::kFloatsPerVertex> key;
      std::copy_n(pm.vertices.begin() + v * PrimitiveMesh::kFloatsPerVertex, key.size(), key.begin());
      // The candidate index is worked out before the vertex is appended: with 8 floats a vertex
      // and 24 stored, the next one is number 3. If the vertex is already known, emplace changes
      // nothing and returns the entry holding its earlier index.
      auto [it, fresh] = seen.emplace(key, static_cast<GLuint>(unique.size() / key.size()));
      if (fresh) unique.insert(unique.end(), key.begin(), key.end());
      indices.push_back(it->second);
    }
    Mesh& m = meshes_[static_cast<size_t>(t)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(float)), unique.data(), GL_STATIC_DRAW);
    // The index buffer's binding is recorded in the vertex array that is bound at the time, so
    // this must come after glBindVertexArray and must not be undone while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    // A mesh vertex holds its position at float 0, its normal at float 3 and its texture
    // coordinates at float 6.
    const GLsizei stride = PrimitiveMesh::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.count = static_cast<int>(indices.size());
  }
  // Left bound, the last mesh's vertex array would take in any index buffer or attribute setting
  // made later by other code.
  glBindVertexArray(0);
  return true;
}

// Zeroing the names makes a second call do nothing, and a size of 0 matches no real resolution, so
// the next shadowed frame builds the map afresh.
void GlRenderer::ReleaseShadowMap() {
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  shadowFbo_ = shadowTex_ = 0;
  shadowSize_ = 0;
}

void GlRenderer::ReleaseMultisample() {
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
  msFbo_ = msColor_ = msDepth_ = 0;
  msSamples_ = msWidth_ = msHeight_ = 0;
}

// The multisampled target at the quality's sample count (none below two samples); true when
// the frame goes there.
bool GlRenderer::PrepareTargets(int width, int height) {
  // A request for 8 samples on a driver that offers 4 gives 4. Once a target has failed,
  // maxSamples_ is 0, so the result stays below 2 and the frame goes straight to the window.
  const int samples = std::min(QualitySettings::antiAliasing(), maxSamples_);
  if (samples < 2) {
    ReleaseMultisample();
    return false;
  }
  // The target is kept from frame to frame and is rebuilt only when the sample count or the screen
  // size changes.
  if (msFbo_ && samples == msSamples_ && width == msWidth_ && height == msHeight_) return true;
  ReleaseMultisample();
  glGenFramebuffers(1, &msFbo_);
  glGenRenderbuffers(1, &msColor_);
  glGenRenderbuffers(1, &msDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("renderer: no " + std::to_string(samples) + "-sample target; drawing without multisampling");
    ReleaseMultisample();
    maxSamples_ = 0;  // not again every frame
    return false;
  }
  msSamples_ = samples, msWidth_ = width, msHeight_ = height;
  return true;
}

void GlRenderer::Draw(const RenderWorld& world, int screenWidth, int screenHeight) {
  // Without this reset, a frame in which no light casts shadows would still compare its lights
  // with last frame's pointer and use last frame's matrix.
  shadow_ = {};
  const std::vector<Camera*> cameras = world.cameras();
  // The one map serves every camera but is placed around the first. What another camera sees
  // outside that box gets no shadow.
  if (!cameras.empty()) DrawShadowMap(world, *cameras.front());

  const bool multisampled = PrepareTargets(screenWidth, screenHeight);
  // This must follow DrawShadowMap, which ends with the window's framebuffer bound and its own
  // viewport set.
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? msFbo_ : 0);
  glViewport(0, 0, screenWidth, screenHeight);
  // glClear obeys both the scissor box and the depth mask, so both are opened first to clear the
  // whole target. Black then remains wherever no camera's rectangle reaches.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* c : cameras) DrawCamera(world, *c, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples requires source and destination rectangles of equal size. Only the colour
    // is copied, so the window's own depth buffer holds nothing of the scene afterwards.
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // The cameras narrow the viewport to their own rectangles, so it is opened again for whatever
  // draws next.
  glViewport(0, 0, screenWidth, screenHeight);
}

// The shadow map of the first directional light that casts shadows, an orthographic box around
// the camera, snapped to whole texels so it does not shimmer as the camera moves.
void GlRenderer::DrawShadowMap(const RenderWorld& world, const Camera& camera) {
  const ShadowQuality quality = QualitySettings::shadows();
  const Light* light = nullptr;
  if (quality != ShadowQuality::Disable)
    for (const Light* l : world.lights())
      if (l->type == LightType::Directional && l->shadows != LightShadows::None) {
        light = l;
        break;
      }
  if (!light) {
    // With no caster the texture is given back, so turning shadows off also frees its memory.
    ReleaseShadowMap();
    return;
  }
  const int size = QualitySettings::shadowResolution();
  if (size != shadowSize_) {
    ReleaseShadowMap();
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Places outside the map read the border, the farthest depth. The less-or-equal comparison
    // passes there, so they count as lit.
    const GLfloat far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    // With a comparison mode set, sampling returns the result of the depth test rather than the
    // depth itself, and linear filtering blends several such results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has no colour attachment; without these two calls it would count as
    // incomplete in GL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      Log::Warning("renderer: the shadow map cannot be drawn into; no shadows");
      ReleaseShadowMap();
      return;
    }
    // Recorded only once the framebuffer has proved complete, so a failed map is never taken for a
    // usable one of the right size.
    shadowSize_ = size;
  }

  // Light space: the light's rotation about the middle of the covered area.
  const Quaternion rot = light->transform()->rotation();
  const Transform* eye = camera.transform();
  // The centre lies 12.5 metres ahead of the eye, so more of the map falls on what the camera
  // looks at than on what is behind it. Looking level under a light from straight above, it
  // reaches at least 37.5 metres ahead.
  const Vector3 middle = eye->position() + eye->forward() * (kShadowDistance * 0.5f);
  const Matrix4x4 toLight = Matrix4x4::TRS({0, 0, 0}, rot, {1, 1, 1}).inverse();
  Vector3 c = toLight.MultiplyPoint3x4(middle);
  // The width of one texel in metres. At a size of 1000 it is 50 / 1000 = 0.05, so a centre at x =
  // 1.23 snaps to 24 whole texels, 1.2. The grid is fixed in light space, so static edges fall on
  // the same texels from frame to frame.
  const float texel = 2.0f * kShadowDistance / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  Matrix4x4 ortho;
  // Maps the box to clip space. With c.x = 10, a point at light-space x = 35 gives 35 / 25 - 10 /
  // 25 = 1, the right edge. In depth, 60 metres either side of the centre come out as -1 and 1,
  // growing along the light's direction.
  ortho.m[0][0] = 1.0f / kShadowDistance;
  ortho.m[1][1] = 1.0f / kShadowDistance;
  ortho.m[2][2] = 2.0f / kShadowDepth;
  ortho.m[3][0] = -c.x / kShadowDistance;
  ortho.m[3][1] = -c.y / kShadowDistance;
  ortho.m[3][2] = -2.0f * c.z / kShadowDepth;  // the middle of the depth range at the centre
  shadow_.light = light;
  shadow_.viewProj = ortho * toLight;
  // This texel is a fraction of the texture, for stepping between samples, while the local
  // variable above is in metres. The normal offset is in metres: 1.5 * 0.05 = 0.075 at a size of
  // 1000.
  shadow_.texel = 1.0f / static_cast<float>(size);
  shadow_.normalOffset = texel * 1.5f;
  // Soft filtering needs the consent of both the quality setting and the light.
  shadow_.soft = quality == ShadowQuality::All && light->shadows == LightShadows::Soft;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  // Without culling, open sheets and mirrored meshes cast shadows too, whichever way they face the
  // light.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
  // itself through rounding. The slope factor adds more where the surface is steep to the light.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_);
  const GLint modelsLoc = Loc(depthProgram_, "uModels");
  SetMatrix(Loc(depthProgram_, "uViewProj"), shadow_.viewProj);
  const Frustum box(shadow_.viewProj);
  // Depth alone does not care for order: the casters of each mesh go in instanced draws.
  static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "models are uploaded as one float array");
  std::array<std::vector<Matrix4x4>, kMeshKinds> casters;
  // Draws the models collected for one mesh kind and empties the list. It also uses the coarse
  // meshes, which cost fewer vertices. An empty list returns early, so the final pass over the
  // kinds may call it freely.
  auto flush = [&](int kind) {
    std::vector<Matrix4x4>& models = casters[static_cast<size_t>(kind)];
    if (models.empty()) return;
    const Mesh& m = meshes_[static_cast<size_t>(kind) + kMeshKinds];  // shadows are soft-edged anyway
    glBindVertexArray(m.vao);
    glUniformMatrix4fv(modelsLoc, static_cast<GLsizei>(models.size()), GL_FALSE, &models.front().m[0][0]);
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
    models.clear();
  };
  // A caster has to be on a layer that both the first camera and the light include. The other
  // cameras share this choice, since they share the map.
  const int mask = camera.cullingMask & light->cullingMask;
  for (const Renderer* rd : world.renderers()) {
    if (rd->shadowCastingMode == ShadowCastingMode::Off) continue;
    // Masking the layer with 31 keeps the shift within the 32 bits of the mask.
    if (!(mask & (1 << (rd->gameObject()->layer & 31)))) continue;
    auto* mr = dynamic_cast<const MeshRenderer*>(rd);
    if (!mr) continue;
    const MeshFilter* filter = mr->gameObject()->GetComponent<MeshFilter>();
    if (!filter) continue;
    std::shared_ptr<Material> mat = mr->sharedMaterial();
    if (!mat) mat = Material::Default();
    // Transparent surfaces cast no shadow: a depth map can only record something as fully
    // blocking.
    if ((mat->shader && mat->shader->transparent()) || mat->renderQueue >= kTransparentQueue) continue;
    if (!box.Sees(mr->bounds())) continue;
    const int kind = static_cast<int>(filter->mesh);
    casters[static_cast<size_t>(kind)].push_back(mr->transform()->localToWorldMatrix());
    // Flushing at exactly the batch size keeps the upload within that many matrices. What is left
    // over goes out in the loop below.
    if (static_cast<int>(casters[static_cast<size_t>(kind)].size()) == GlShaderSources::kDepthBatch) flush(kind);
  }
  for (int kind = 0; kind < kMeshKinds; ++kind) flush(kind);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawCamera(const RenderWorld& world, const Camera& camera, int screenWidth, int screenHeight) {
  const Rect r = camera.pixelRect();
  const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  // A rectangle 0.4 pixels wide would be cut to 0, so at least one pixel is kept in each
  // direction.
  const GLsizei w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
  if (x >= screenWidth || y >= screenHeight) return;
  const RenderSettings& settings = RenderSettings::Current();
  // The viewport only scales the geometry and does not limit glClear. The scissor box does, and it
  // keeps this camera's clear out of the other cameras' parts of the screen.
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      // For a skybox the horizon colour is only a base; the sky program paints over the open
      // background once the opaque meshes are drawn.
      const Color& bg = camera.clearFlags == CameraClearFlags::Skybox ? settings.skyHorizonColor : camera.backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Vector3 eye = camera.transform()->position();
  const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Frustum frustum(viewProj);
  std::vector<DrawCall> opaque, transparent;
  // Lines, trails and particles become triangles for this particular view, so they are collected
  // anew for each camera. They skip the frustum test that the meshes go through.
  RibbonBuilder ribbons(camera);
  auto seen = [&](const GameObject* go) { return (camera.cullingMask & (1 << (go->layer & 31))) != 0; };
  for (const ParticleSystem* p : world.particleSystems())
    if (seen(p->gameObject())) ribbons.AddParticles(*p);
  for (const Renderer* rd : world.renderers()) {
    if (!seen(rd->gameObject())) continue;
    if (auto* line = dynamic_cast<const LineRenderer*>(rd)) ribbons.AddLine(*line);
    if (auto* trail = dynamic_cast<const TrailRenderer*>(rd)) ribbons.AddTrail(*trail);
    auto* mr = dynamic_cast<const MeshRenderer*>(rd);
    if (!mr) continue;
    const GameObject* go = mr->gameObject();
    const MeshFilter* filter = go->GetComponent<MeshFilter>();
    if (!filter) continue;
    const Bounds bounds = mr->bounds();
    if (!frustum.Sees(bounds)) continue;
    std::shared_ptr<Material> mat = mr->sharedMaterial();
    if (!mat) mat = Material::Default();
    const bool clear = (mat->shader && mat->shader->transparent()) || mat->renderQueue >= kTransparentQueue;
    const Vector3 d = mr->transform()->position() - eye;
    const float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
    const float extent = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    // A map seen from above shows everything as small as a perspective view shows it from the
    // distance where that view is as tall (60 degrees: 1.73 half-heights).
    const float seenFrom2 = camera.orthographic ? 3.0f * camera.orthographicSize * camera.orthographicSize : dist2;
    // Both sides are squared to avoid a root. An extent of 0.5 at distance 20 gives 0.25 against
    // 0.0009 * 400 = 0.36, so it is coarse; at distance 10 the limit is 0.09 and the fine mesh is
    // used. An orthographic size of 10 gives 300, as if seen from about 17.3 units.
    const bool coarse = extent * extent < kCoarseBelow * kCoarseBelow * seenFrom2;
    // Behind a transparent surface its far side shows, so only opaque closed meshes cull.
    const Matrix4x4 model = mr->transform()->localToWorldMatrix();
    Facing facing = Facing::Both;
    if (!clear && Closed(filter->mesh)) facing = Mirrors(model) ? Facing::MirroredFront : Facing::Front;
    DrawCall call{mr, mat.get(), static_cast<int>(filter->mesh) + (coarse ? kMeshKinds : 0), dist2, facing, model};
    (clear ? transparent : opaque).push_back(call);
  }
  // Near first: the depth test then spares the shading of what is hidden.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawCall& a, const DrawCall& b) { return a.distance < b.distance; });
  // Then each draw joins the first of its mesh and material, so they go in one instanced draw:
  // the nearest of each group still leads.
  {
    // Maps each key to the index of its first draw, which after the sort above is the nearest of
    // the group.
    std::unordered_map<BatchKey, int, BatchKeyHash> leader;
    // Five draws with keys A B A C B have leaders 0 1 0 3 1. Sorting the pairs gives (0,0) (0,2)
    // (1,1) (1,4) (3,3), so the draws come out as A A B B C, and inside a group near still comes
    // before far.
    std::vector<std::pair<int, int>> order;  // (group's first index, own index)
    order.reserve(opaque.size());
    for (size_t i = 0; i < opaque.size(); ++i)
      order.emplace_back(leader.try_emplace(KeyOf(opaque[i]), static_cast<int>(i)).first->second, static_cast<int>(i));
    std::sort(order.begin(), order.end());
    std::vector<DrawCall> grouped;
    grouped.reserve(opaque.size());
    for (const auto& [first, own] : order) grouped.push_back(opaque[static_cast<size_t>(own)]);
    opaque.swap(grouped);
  }
  // Far first, because blending needs what lies behind to be in the picture already. This list is
  // not grouped, since that would break the order; drawAll merges only draws that happen to be
  // neighbours.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawCall& a, const DrawCall& b) { return a.distance > b.distance; });

  // Fog is for views into the distance, not for maps seen from above.
  const bool fog = settings.fog && !camera.orthographic && settings.fogEndDistance > settings.fogStartDistance;
  const float fogStart = settings.fogStartDistance;
  // The share of fog gained per unit beyond the start: from 50 to 150 it is 0.01. The test above
  // requires the end to lie past the start, which also rules out a division by zero here.
  const float fogScale = fog ? 1.0f / (settings.fogEndDistance - settings.fogStartDistance) : 0.0f;

  // Four floats for each light. The arrays are uploaded whole, and the slots past the last light
  // stay zero.
  GLfloat pos[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
  int n = 0, shadowIndex = -1;
  bool local = false;
  for (const Light* l : world.lights()) {
    // If the light that casts the shadows comes after eight others that count, shadowIndex stays
    // -1 and this camera draws without shadows.
    if (n == kMaxLights) break;
    if (l->type == LightType::Area) continue;  // baked-only in the engines scenes come from
    const Transform* t = l->transform();
    const Vector3 p = t->position(), f = t->forward();
    // The kind travels in the fourth component of the position: 0 for directional, 1 for point, 2
    // for spot.
    const float kind = l->type == LightType::Directional ? 0.0f : l->type == LightType::Spot ? 2.0f : 1.0f;
    pos[n * 4 + 0] = p.x, pos[n * 4 + 1] = p.y, pos[n * 4 + 2] = p.z, pos[n * 4 + 3] = kind;
    // spotAngle is the full width of the cone: 60 degrees gives a half cone of 30 and a cosine of
    // about 0.866. The clamp keeps the half angle between 0.5 and 89.5 degrees, so the cosine
    // stays positive.
    const float halfCone = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
    dir[n * 4 + 0] = f.x, dir[n * 4 + 1] = f.y, dir[n * 4 + 2] = f.z, dir[n * 4 + 3] = std::cos(halfCone);
    const Color lc = Linear(l->color);
    // The intensity multiplies the linear colour, so doubling it doubles the light. The range goes
    // along in the fourth component.
    col[n * 4 + 0] = lc.r * l->intensity, col[n * 4 + 1] = lc.g * l->intensity, col[n * 4 + 2] = lc.b * l->intensity;
    col[n * 4 + 3] = l->range;
    if (l == shadow_.light) shadowIndex = n;
    // One light that is not directional is enough to select the variants with local lighting;
    // otherwise the cheaper ones serve.
    local = local || kind != 0.0f;
    ++n;
  }
  // Each variant gets the camera's uniforms the first time it draws for this camera.
  ++cameraStamp_;
  // Only called within this function: it holds its locals.
  uploadCamera_ = [&, n, shadowIndex, viewProj, eye, fogStart, fogScale](const LitUniforms& u) {
    SetMatrix(u.viewProj, viewProj);
    SetLinear(u.ambient, settings.ambientLight);
    glUniform3f(u.eye, eye.x, eye.y, eye.z);
    glUniform3f(u.fog, fogStart, fogScale, 1.0f);
    SetLinear(u.fogColor, settings.fogColor);
    glUniform1i(u.lightCount, n);
    glUniform4fv(u.lightPos, kMaxLights, pos);
    glUniform4fv(u.lightDir, kMaxLights, dir);
    glUniform4fv(u.lightColor, kMaxLights, col);
    glUniform1i(u.shadowLight, shadowIndex);
    SetMatrix(u.shadowMatrix, shadow_.viewProj);
    // Without a shadow light the offset is zero, so nothing is shifted for a lookup that does not
    // happen.
    glUniform1f(u.shadowNormalOffset, shadowIndex >= 0 ? shadow_.normalOffset : 0.0f);
    glUniform1f(u.shadowTexel, shadow_.texel);
  };
  // These features hold for the whole camera. The shadow ones are kept apart because an unlit
  // material, or a renderer that receives no shadows, must go without them.
  const int cameraFeatures = (fog ? kFog : 0) | (local ? kLocal : 0);
  const int shadowFeatures = shadowIndex >= 0 ? (kShadow | (shadow_.soft ? kSoft : 0)) : 0;
  // Unit 2 belongs to the shadow map until the end of this function; the materials use only units
  // 0 and 1.
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadowIndex >= 0 ? shadowTex_ : 0);
  if (shadowIndex >= 0) {
    // Hard shadows compare one texel; filtered ones let each tap compare four.
    const GLint filter = shadow_.soft ? GL_LINEAR : GL_NEAREST;
    // The filter is a property of the texture and DrawShadowMap sets it only on creation, so it is
    // set here to follow a light or a quality level that changed since.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // each draw says whether it culls
  // What a material asks of the lit program, looked up once per camera rather than per draw.
  struct MaterialState {
    int features;
    GLuint colorTex, bumpTex;
    Color color;
    float gloss;
  };
  // The cache lives for one camera, so edits to a material show in the next frame, and an address
  // reused by a new material cannot bring back old values.
  std::unordered_map<const Material*, MaterialState> materials;
  auto stateOf = [&](const Material& mat) -> const MaterialState& {
    auto it = materials.find(&mat);
    if (it != materials.end()) return it->second;
    // A texture seen for the first time is made on the active unit: never the shadow map's.
    glActiveTexture(GL_TEXTURE0);
    // True only when the name begins with the word: Unlit/Color matches, Custom/Unlit does not.
    const bool unlit = mat.shader && mat.shader->name.rfind("Unlit", 0) == 0;
    const std::shared_ptr<Texture2D> bump = unlit ? nullptr : mat.GetTexture("_BumpMap");
    MaterialState ms{};
    // An empty bump texture counts as none, which avoids the costlier variant.
    ms.features = unlit ? kUnlit : (bump && !bump->empty() ? kBump : 0);
    ms.bumpTex = data_.Get(bump);
    ms.colorTex = colors_.Get(mat.mainTexture());
    ms.color = Linear(mat.color());
    ms.gloss = std::clamp(mat.HasProperty("_Glossiness") ? mat.GetFloat("_Glossiness") : kDefaultGloss, 0.0f, 1.0f);
    // References into an unordered_map survive later insertions, so the caller may keep this one
    // while other materials are added.
    return materials.emplace(&mat, ms).first->second;
  };
  // Each draw sets only what differs from the one before: on a software rasteriser every bind
  // and upload is paid per draw. Neighbours of one mesh and material go in one instanced draw,
  // in their order, so the picture is the same as drawing them one by one.
  auto drawAll = [&](const std::vector<DrawCall>& calls) {
    // No feature set equals -1, so the first draw always goes through UseLit, which also makes the
    // program current.
    int usedFeatures = -1;
    LitProgram* lp = nullptr;
    GLuint boundVao = 0, boundTex[2] = {0, 0};
    // Earlier code may have left anything bound, so the remembered names count only after this
    // pass has bound both units itself.
    bool texKnown = false;
    GLenum activeUnit = 0;
    Facing culled = Facing::Both;
    std::array<Matrix4x4, GlShaderSources::kLitBatch> models;
    std::array<float, GlShaderSources::kLitBatch * 9> normals;
    for (size_t i = 0; i < calls.size();) {
      const DrawCall& c = calls[i];
      size_t end = i + 1;
      // Extends the run while the key stays the same and there is room in the uniform arrays. If
      // the limit were 32, seventy equal neighbours would go out as 32, 32 and 6.
      while (end < calls.size() && end - i < static_cast<size_t>(GlShaderSources::kLitBatch) && KeyOf(calls[end]) == KeyOf(c))
        ++end;
      const Material& mat = *c.material;
      // A grown cache is the sign that stateOf met a new material, which may have moved the
      // texture bindings behind the back of the tracking here.
      const size_t known = materials.size();
      const MaterialState& ms = stateOf(mat);
      if (materials.size() != known) {  // its textures may have been made and bound just now
        texKnown = false;
        activeUnit = GL_TEXTURE0;
      }
      int features = cameraFeatures | ms.features;
      if (!(ms.features & kUnlit) && c.renderer->receiveShadows) features |= shadowFeatures;
      if (features != usedFeatures) {
        lp = UseLit(features);
        usedFeatures = features;
      }
      // The variant did not build, which UseLit has already logged; the whole run is skipped and
      // the rest of the scene still draws.
      if (!lp) {
        i = end;
        continue;
      }
      const LitUniforms& u = lp->u;
      // Remembered per program and not per pass, because each program keeps its own uniforms.
      // Returning to a variant whose last material was this one needs no upload.
      if (lp->material != &mat) {
        lp->material = &mat;
        glUniform4f(u.color, ms.color.r, ms.color.g, ms.color.b, ms.color.a);
        glUniform1f(u.gloss, ms.gloss);
        glUniform4f(u.texST, mat.mainTextureScale.x, mat.mainTextureScale.y, mat.mainTextureOffset.x,
                    mat.mainTextureOffset.y);
      }
      const GLuint want[2] = {ms.colorTex, ms.bumpTex};
      // Counting down means that unit 0 is the one left active when both change, so the next
      // texture change there needs no switch.
      for (int unit = 1; unit >= 0; --unit) {
        if (texKnown && boundTex[unit] == want[unit]) continue;
        const GLenum glUnit = GL_TEXTURE0 + static_cast<GLenum>(unit);
        if (activeUnit != glUnit) glActiveTexture(glUnit);
        activeUnit = glUnit;
        glBindTexture(GL_TEXTURE_2D, want[unit]);
        boundTex[unit] = want[unit];
      }
      texKnown = true;
      const GLsizei count = static_cast<GLsizei>(end - i);
      // The run is packed from slot 0, so the shader's instance number indexes both arrays
      // directly, and only the filled slots are uploaded.
      for (size_t k = i; k < end; ++k) {
        models[k - i] = calls[k].model;
        NormalMatrix(models[k - i], &normals[(k - i) * 9]);
      }
      glUniformMatrix4fv(u.models, count, GL_FALSE, &models.front().m[0][0]);
      glUniformMatrix3fv(u.normalMatrices, count, GL_FALSE, normals.data());
      const Mesh& m = meshes_[static_cast<size_t>(c.mesh)];
      if (m.vao != boundVao) glBindVertexArray(m.vao);
      boundVao = m.vao;
      // Culling is switched on only when leaving Both and off only when returning to it; between
      // Front and MirroredFront just the winding changes. The winding may be stale while culling
      // is off, but leaving Both always sets it again.
      if (c.facing != culled) {
        if (culled == Facing::Both) glEnable(GL_CULL_FACE);
        if (c.facing == Facing::Both) glDisable(GL_CULL_FACE);
        else glFrontFace(c.facing == Facing::Front ? GL_CCW : GL_CW);
        culled = c.facing;
      }
      if (count == 1) glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
      else glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
      i = end;
    }
    // Puts back the state that the next call assumes when it starts with culled at Both.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawAll(opaque);

  if (camera.clearFlags == CameraClearFlags::Skybox) {
    // The sky comes after the opaque meshes, so the depth test can reject it where something
    // already stands. It is a single triangle without vertex data, and it writes no depth.
    glUseProgram(skyProgram_);
    SetMatrix(Loc(skyProgram_, "uInverseViewProj"), viewProj.inverse());
    glUniform3f(Loc(skyProgram_, "uEye"), eye.x, eye.y, eye.z);
    SetLinear(Loc(skyProgram_, "uTop"), settings.skyTopColor);
    SetLinear(Loc(skyProgram_, "uHorizon"), settings.skyHorizonColor);
    SetLinear(Loc(skyProgram_, "uGround"), settings.skyGroundColor);
    // The third value tells the sky program whether fog is on, since a scale of zero alone does
    // not say so.
    glUniform3f(Loc(skyProgram_, "uFog"), fogStart, fogScale, fog ? 1.0f : 0.0f);
    SetLinear(Loc(skyProgram_, "uFogColor"), settings.fogColor);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // From here on surfaces are tested against the opaque depth but write none of their own, so one
  // transparent surface does not cut out another that is drawn after it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (ribbons.vertexCount() > 0) {
    // Lines, trails and particles blend by their colours' alpha, after the opaque world.
    glUseProgram(colorProgram_);
    SetMatrix(Loc(colorProgram_, "uViewProj"), viewProj);
    glBindVertexArray(ribbons_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, ribbons_.vbo);
    // The buffer is replaced whole for each camera, so the driver can hand out new memory instead
    // of waiting for a draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbons.vertices().size() * sizeof(float)),
                 ribbons.vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, ribbons.vertexCount());
  }
  // Drawn after the ribbons, so a transparent mesh blends over the lines and particles inside its
  // outline, whichever of the two is nearer.
  drawAll(transparent);
  // Depth writes have to be on again, or a later glClear would leave the old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The shadow map is unbound here, so it is not still set up for sampling when the next frame
  // draws into it.
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
  uploadCamera_ = nullptr;  // it holds this frame's locals
}

}  // namespace engine
