#include "engine/backend/desktop/GlRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/backend/desktop/PrimitiveMesh.h"
#include "engine/backend/desktop/RibbonBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr int kMaxLights = 8;
constexpr int kTransparentQueue = 3000;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
  gl_Position = uViewProj * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];   // w 0: xyz is the direction the light shines; w 1: a position
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec4 fragColor;
void main() {
  // Images are stored top row first; texture coordinates count v upwards.
  vec4 base = uColor * texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
  if (uUnlit == 1) { fragColor = base; return; }
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float fade = 1.0;
    if (uLightPos[i].w == 0.0) {
      toLight = -normalize(uLightPos[i].xyz);
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      toLight = d / max(dist, 1e-4);
      fade = clamp(1.0 - dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
      fade *= fade;
    }
    light += uLightColor[i] * max(dot(n, toLight), 0.0) * fade;
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* kColorVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kColorFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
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

void SetMatrix(GLuint program, const char* name, const Matrix4x4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, &m.m[0][0]);
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader program does not link";
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

struct DrawCall {
  const Renderer* renderer;
  const Material* material;
  std::shared_ptr<Texture2D> texture;
  PrimitiveType mesh;
  float distance;
};
}  // namespace

GlRenderer::~GlRenderer() {
  for (auto& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (ribbons_.vbo) glDeleteBuffers(1, &ribbons_.vbo);
  if (ribbons_.vao) glDeleteVertexArrays(1, &ribbons_.vao);
  if (program_) glDeleteProgram(program_);
  if (colorProgram_) glDeleteProgram(colorProgram_);
}

bool GlRenderer::Init(std::string& error) {
  program_ = Link(kVertexShader, kFragmentShader, error);
  colorProgram_ = program_ ? Link(kColorVertexShader, kColorFragmentShader, error) : 0;
  if (!program_ || !colorProgram_) return false;

  glGenVertexArrays(1, &ribbons_.vao);
  glGenBuffers(1, &ribbons_.vbo);
  glBindVertexArray(ribbons_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, ribbons_.vbo);
  const GLsizei ribbonStride = RibbonBuilder::kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ribbonStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ribbonStride, reinterpret_cast<void*>(3 * sizeof(float)));

  for (int t = 0; t < 6; ++t) {
    PrimitiveMesh pm = PrimitiveMesh::Build(static_cast<PrimitiveType>(t));
    Mesh& m = meshes_[static_cast<size_t>(t)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pm.vertices.size() * sizeof(float)), pm.vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = PrimitiveMesh::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.count = pm.vertexCount();
  }
  glBindVertexArray(0);

  return true;
}

void GlRenderer::Draw(const RenderWorld& world, int screenWidth, int screenHeight) {
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Camera* c : world.cameras()) DrawCamera(world, *c, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth, screenHeight);
}

void GlRenderer::DrawCamera(const RenderWorld& world, const Camera& camera, int screenWidth, int screenHeight) {
  const Rect r = camera.pixelRect();
  const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  const GLsizei w = std::max(1, static_cast<int>(r.width)), h = std::max(1, static_cast<int>(r.height));
  if (x >= screenWidth || y >= screenHeight) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      const Color& bg = camera.backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Vector3 eye = camera.transform()->position();
  std::vector<DrawCall> opaque, transparent;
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
    std::shared_ptr<Material> mat = mr->sharedMaterial();
    if (!mat) mat = Material::Default();
    const bool clear = (mat->shader && mat->shader->transparent()) || mat->renderQueue >= kTransparentQueue;
    const Vector3 d = mr->transform()->position() - eye;
    DrawCall call{mr, mat.get(), mat->mainTexture(), filter->mesh, d.x * d.x + d.y * d.y + d.z * d.z};
    (clear ? transparent : opaque).push_back(std::move(call));
  }
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawCall& a, const DrawCall& b) { return a.distance > b.distance; });

  const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUseProgram(program_);
  SetMatrix(program_, "uViewProj", viewProj);
  glUniform3f(glGetUniformLocation(program_, "uAmbient"), 0.35f, 0.35f, 0.38f);
  glUniform1i(glGetUniformLocation(program_, "uTex"), 0);

  GLfloat pos[kMaxLights * 4] = {}, col[kMaxLights * 3] = {}, range[kMaxLights] = {};
  int n = 0;
  for (const Light* l : world.lights()) {
    if (n == kMaxLights) break;
    const Transform* t = l->transform();
    const bool directional = l->type == LightType::Directional;
    const Vector3 p = directional ? t->forward() : t->position();
    pos[n * 4 + 0] = p.x, pos[n * 4 + 1] = p.y, pos[n * 4 + 2] = p.z, pos[n * 4 + 3] = directional ? 0.0f : 1.0f;
    col[n * 3 + 0] = l->color.r * l->intensity, col[n * 3 + 1] = l->color.g * l->intensity,
                col[n * 3 + 2] = l->color.b * l->intensity;
    range[n] = l->range;
    ++n;
  }
  glUniform1i(glGetUniformLocation(program_, "uLightCount"), n);
  glUniform4fv(glGetUniformLocation(program_, "uLightPos"), kMaxLights, pos);
  glUniform3fv(glGetUniformLocation(program_, "uLightColor"), kMaxLights, col);
  glUniform1fv(glGetUniformLocation(program_, "uLightRange"), kMaxLights, range);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // left-handed world: no winding to trust, and depth hides back faces
  glActiveTexture(GL_TEXTURE0);
  const GLint colorLoc = glGetUniformLocation(program_, "uColor");
  const GLint unlitLoc = glGetUniformLocation(program_, "uUnlit");
  const GLint stLoc = glGetUniformLocation(program_, "uTexST");
  auto drawAll = [&](const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls) {
      const Color col4 = c.material->color();
      glUniform4f(colorLoc, col4.r, col4.g, col4.b, col4.a);
      const bool unlit = c.material->shader && c.material->shader->name.rfind("Unlit", 0) == 0;
      glUniform1i(unlitLoc, unlit ? 1 : 0);
      glUniform4f(stLoc, c.material->mainTextureScale.x, c.material->mainTextureScale.y,
                  c.material->mainTextureOffset.x, c.material->mainTextureOffset.y);
      glBindTexture(GL_TEXTURE_2D, textures_.Get(c.texture));
      SetMatrix(program_, "uModel", c.renderer->transform()->localToWorldMatrix());
      const Mesh& m = meshes_[static_cast<size_t>(c.mesh)];
      glBindVertexArray(m.vao);
      glDrawArrays(GL_TRIANGLES, 0, m.count);
    }
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawAll(opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (ribbons.vertexCount() > 0) {
    // Lines, trails and particles blend by their colours' alpha, after the opaque world.
    glUseProgram(colorProgram_);
    SetMatrix(colorProgram_, "uViewProj", viewProj);
    glBindVertexArray(ribbons_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, ribbons_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbons.vertices().size() * sizeof(float)),
                 ribbons.vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, ribbons.vertexCount());
    glUseProgram(program_);
  }
  drawAll(transparent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine
