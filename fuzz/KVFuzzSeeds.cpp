// Writes the seed corpus of the fuzz targets: records written by the library
// itself, each with a truncated and a damaged copy. Run once:
// fuzz_seeds fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KVFuzzSupport.h"
#include "common/KVResourceBuilders.h"
#include "database/arrange/IKVArrange.h"
#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbMultiCurve.h"
#include "database/entities/IKVDbPoint.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPoint.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DSurface.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/gcode/IKVGCodeCurve.h"
#include "database/gcode/IKVGCodeDelayTime.h"
#include "database/gcode/IKVGCodeOutputIO.h"
#include "database/gcode/IKVGCodePoint.h"
#include "database/gcode/IKVGCodeRotPolyline.h"
#include "database/gcode/IKVGCodeRunFun.h"
#include "database/gcode/IKVGCodeScan.h"
#include "database/gcode/IKVGCodeSetting.h"
#include "database/gcode/IKVGCodeSpeed.h"
#include "database/gcode/IKVGCodeSpeedCFG.h"
#include "database/gcode/IKVGCodeWaitForOver.h"
#include "database/gcode/IKVGeGFun.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVDbGroup.h"
#include "database/store/IKVShapeTable.h"
#include "document/doc/IKVDocument.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/attributes/IKVBinAttribute.h"
#include "foundation/lists/IKVSetDouble.h"
#include "foundation/lists/IKVSetLong.h"
#include "foundation/symbol/IKVSymbol.h"
#include "geometry/solid/IKVGe3DBezier.h"
#include "geometry/solid/IKVGe3DPoint.h"
#include "geometry/solid/IKVGe3DPolyline.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/curves/IKVGeBezier.h"
#include "geometry/curves/IKVGeCircArc.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "geometry/curves/IKVGePoint.h"
#include "geometry/curves/IKVGePolyline.h"
#include "geometry/core/KVGeOwned.h"
#include "platform/res/KVResDialog.h"
#include "platform/res/KVResMenu.h"
#include "platform/res/KVResSection.h"
#include "platform/res/KVResStringBlock.h"
#include "platform/res/KVPeFile.h"

using namespace kvp::res;
using Bytes = std::vector<uint8_t>;

namespace {

// Set once by main before any seed function runs; Save builds its paths from it.
std::string g_root;

// Writes one file under the root, in a folder named after the target. The folder is made on demand
// and an existing file is replaced, so a second run refreshes the corpus.
void Save(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string folder = g_root + "/" + target;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The seed, its first half, and a copy with four bytes after the prefix set
// to 0xFF (a count or length that is far too big).
void SaveWithDamage(const std::string& target, const std::string& name, const Bytes& bytes,
                    size_t prefix) {
  Save(target, name, bytes);
  // With fewer than two bytes after the prefix there is nothing worth cutting or damaging, so only
  // the seed is written.
  if (bytes.size() <= prefix + 1) return;
  // The half is counted after the prefix, which stays whole so that the copy keeps its leading
  // bytes. For 101 bytes with prefix 1, the copy keeps 1 + 50 = 51.
  Save(target, name + ".cut", Bytes(bytes.begin(), bytes.begin() + static_cast<long>(prefix + (bytes.size() - prefix) / 2)));
  Bytes bad = bytes;
  // The damage starts a third of the way into the rest: for 101 bytes with prefix 1, at 34, and it
  // covers 34 to 37. The loop also stops at the end of a short record: 3 bytes with prefix 1 have
  // only bytes 1 and 2 changed.
  const size_t at = prefix + (bytes.size() - prefix) / 3;
  for (size_t i = at; i < at + 4 && i < bad.size(); ++i) bad[i] = 0xFF;
  Save(target, name + ".bad", bad);
}

template <class T>
Bytes Record(const T& record) {
  // Serialises through the record's own Write into memory, so the seeds follow the library's
  // format without a second description of it here.
  kvfuzz::OutputStream out;
  record.Write(out.Stream());
  return out.Bytes();
}

Bytes Prefixed(uint8_t first, const Bytes& rest) {
  // The braces make a vector holding the one byte first; parentheses would make a vector of first
  // zero bytes.
  Bytes b{first};
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

// Takes ownership of e: callers pass a new object and must not use it afterwards.
void Geometry(const std::string& name, IKVGeEntity* e) {
  KV::geom::Owned<IKVGeEntity> owned(e);
  kvfuzz::OutputStream out;
  e->Write(out.Stream());
  // The leading byte is the type code less one, so code 1 is written as 0. The prefix length 1
  // keeps this byte out of the damage.
  SaveWithDamage("geometry", name, Prefixed(static_cast<uint8_t>(e->GetType() - 1), out.Bytes()), 1);
}

void GeometrySeeds() {
  auto* point = new IKVGePoint();
  point->Set(1.5, -2.0);
  Geometry("point", point);
  auto* line = new IKVGePolyline();
  // The points are (0, 0), (1, 1), (2, 4) and (3, 9).
  for (int i = 0; i < 4; ++i) line->Add(KVGePoint(i, i * i));
  Geometry("polyline", line);
  auto* bezier = new IKVGeBezier();
  for (int i = 0; i < 7; ++i) bezier->Add(KVGePoint(i, (i % 2) * 3.0));
  Geometry("bezier", bezier);
  auto* arc = new IKVGeCircArc();
  arc->PutCenter(KVGePoint(2.0, 1.0));
  arc->PutRadius(5.0);
  arc->SetAngles(0.5, 2.5);
  Geometry("arc", arc);
  auto* point3 = new IKVGe3DPoint();
  Geometry("point3d", point3);
  auto* line3 = new IKVGe3DPolyline();
  for (int i = 0; i < 3; ++i) line3->Add(KVGe3DPoint(i, 1.0, -i));
  Geometry("polyline3d", line3);
  auto* surface = new IKVGe3DSurface();
  // The braces zero all points, so pt[0] is the origin. The fourth point is the cross product of
  // the two edges: (1, 0, 0) by (0, 1, 0) gives (0, 0, 1).
  KVGeTriangleGrid f{};
  f.pt[1] = KVGe3DPoint(1, 0, 0);
  f.pt[2] = KVGe3DPoint(0, 1, 0);
  f.pt[3] = KVGe3DPoint(0, 0, 1);
  surface->Add(f);
  // The same facet twice gives a record with more than one element.
  surface->Add(f);
  Geometry("surface", surface);
  auto* bezier3 = new IKVGe3DBezier();
  for (int i = 0; i < 4; ++i) bezier3->Add(KVGe3DPoint(i, i % 2, 0.5 * i));
  Geometry("bezier3d", bezier3);
  auto* chain = new IKVGeCompositeCurve();
  auto* piece = new IKVGePolyline();
  piece->Add(KVGePoint(0, 0));
  piece->Add(KVGePoint(3, 0));
  chain->AddCurve(piece);
  auto* bend = new IKVGeCircArc();
  bend->PutCenter(KVGePoint(3, 1));
  bend->PutRadius(1.0);
  // From minus a quarter turn to 0 about (3, 1) with radius 1, the arc runs from (3, 0), where the
  // line ends, to (4, 1), so the chain has no gap.
  bend->SetAngles(-1.5707963267948966, 0.0);
  chain->AddCurve(bend);
  Geometry("composite", chain);
}

// The leading bytes 0 to 4 tell the five record kinds apart within one folder, so each kind needs
// its own number.
void FoundationSeeds() {
  IKVSymbol symbol;
  symbol.PutRasterMode(IKVSymbol::KVROPNOTXORPEN);
  symbol.PutPointSize(3.0f);
  symbol.PutColor(0x00FF8040u);
  SaveWithDamage("foundation", "symbol", Prefixed(0, Record(symbol)), 1);
  IKVAttribute attribute;
  attribute.Set("General", "Name", "Part 7");
  attribute.Set("Tool", "Diameter", "3.175");
  SaveWithDamage("foundation", "attribute", Prefixed(1, Record(attribute)), 1);
  IKVBinAttribute binary;
  // The zero inside the blob shows that its length comes from sizeof and not from a terminator.
  const unsigned char blob[] = {1, 2, 3, 0, 0xFE};
  binary.Set("Data", "Blob", blob, sizeof blob);
  SaveWithDamage("foundation", "binattribute", Prefixed(2, Record(binary)), 1);
  IKVSetLong longs;
  // A negative value and one that needs more than 16 bits go beside a small one.
  for (long v : {7L, -1L, 65536L}) longs.Add(v);
  SaveWithDamage("foundation", "setlong", Prefixed(3, Record(longs)), 1);
  IKVSetDouble doubles;
  for (double v : {0.5, -2.25, 1e10}) doubles.Add(v);
  SaveWithDamage("foundation", "setdouble", Prefixed(4, Record(doubles)), 1);
}

// Records whose Write is not const (the database and its parts).
template <class T>
Bytes Written(T& record) {
  // The same steps as Record, but on a non-const reference, because these Write methods may not be
  // called on a const object.
  kvfuzz::OutputStream out;
  record.Write(out.Stream());
  return out.Bytes();
}

// Returns a new polyline that the caller hands on to an entity or a code element.
IKVGePolyline* Line(std::initializer_list<KVGePoint> points) {
  auto* line = new IKVGePolyline();
  for (const KVGePoint& p : points) line->Add(p);
  return line;
}

// Builds one database, writes it whole, then writes its parts singly as records of their own. The
// leading bytes in the "database" folder run on through Database3DSeeds and GCodeSeeds, from 0 to
// 14, so a new kind must take a number unused in all three.
void DatabaseSeeds() {
  IKVDatabase db;
  auto* layer = new IKVLayer();
  layer->PutLayerCode(7);
  layer->GetAttribute()->Set("Layer", "Name", "Cut");
  db.GetLayerTable()->Add(layer);
  // Selects the layer by its code, so it follows the Add of the layer with code 7.
  db.GetLayerTable()->PutCurrentLayer(7);
  db.GetArrange()->SetArrangeCfg(2, 1.0, 2, 1.0);
  IKVShapeTable* shapes = db.GetShapeTable();
  auto* point = new IKVDbPoint();
  KVGePoint at(1.5, -2);
  point->SetGePoint(at);
  point->PutLayer(layer);
  shapes->Add(point, true);
  auto* curve = new IKVDbCurve();
  curve->SetGeCurve(Line({{0, 0}, {10, 0}, {10, 10}}));
  // The second line ends at (0, 0), where the main curve starts.
  curve->Add(1, Line({{0, -2}, {0, 0}}));
  curve->GetAttribute()->Set("lead", "KnifeGapOffset", "0.2");
  curve->GetArrange()->SetIsEnabled(true);
  curve->PutLayer(layer);
  shapes->Add(curve, true);
  auto* area = new IKVDbMultiCurve();
  // The first point is repeated at the end to close the triangle.
  area->Add(Line({{0, 0}, {5, 0}, {5, 5}, {0, 0}}));
  auto* hole = new IKVGeCircArc();
  // The circle lies wholly inside the triangle: its centre is 1 from the base, 2 from the right
  // side and about 1.41 from the slope, against a radius of 0.5.
  hole->SetCR(KVGePoint(3, 1), 0.5);
  area->Add(hole);
  shapes->Add(area, true);
  auto* inner = new IKVDbGroup();
  inner->SetRefDatabase(&db);
  // A group is given what the shape table's Add returns, so a member goes into the table first.
  // Members are added with false, and the entities that stand on their own with true.
  inner->Add(shapes->Add(new IKVDbPoint(), false));
  auto* outer = new IKVDbGroup();
  outer->SetRefDatabase(&db);
  // A group inside a group, to exercise nested records; the curve added next has no geometry set.
  outer->Add(shapes->Add(inner, false));
  outer->Add(shapes->Add(new IKVDbCurve(), false));
  shapes->Add(outer, true);
  SaveWithDamage("database", "database", Prefixed(0, Written(db)), 1);
  // The entities were handed to the shape table and are only borrowed here, so they must be
  // written while db is alive.
  SaveWithDamage("database", "point", Prefixed(1, Written(*point)), 1);
  SaveWithDamage("database", "curve", Prefixed(2, Written(*curve)), 1);
  SaveWithDamage("database", "multicurve", Prefixed(3, Written(*area)), 1);
  SaveWithDamage("database", "group", Prefixed(4, Written(*outer)), 1);
  SaveWithDamage("database", "layertable", Prefixed(5, Written(*db.GetLayerTable())), 1);
  SaveWithDamage("database", "layer", Prefixed(6, Written(*layer)), 1);
  // Stands apart from the database to cover the custom kind of array, beside the regular one set
  // with SetArrangeCfg above.
  IKVArrange custom;
  custom.SetCustomType(true);
  custom.AddOffsetArray(5, 0);
  custom.AddOffsetArray(20, 0);
  custom.SetRegionEx(1, 1, 3);
  SaveWithDamage("database", "arrange", Prefixed(7, Written(custom)), 1);
}

IKVDb3DToolPath* ToolPath() {
  auto* path = new IKVDb3DToolPath();
  for (int i = 0; i < 3; ++i) {
    // For i = 2 this is position (2, 4, -2), direction (0, 0, 1) and last argument 2. The cast is
    // needed where the parameter is narrower than int.
    KVGe6DPoint p(i, i * 2.0, -i, 0, 0, 1, static_cast<int16_t>(i));
    path->Add(p);
  }
  path->SetShowDirect(true);
  return path;
}

void Database3DSeeds() {
  // No database takes these entities, so each is held by an Owned that releases it at the end of
  // the function.
  KV::geom::Owned<IKVDb3DPoint> point(new IKVDb3DPoint());
  KVGe3DPoint at(1, 2, 3);
  point->SetGePoint(at);
  point->GetArrange()->SetIsEnabled(true);
  SaveWithDamage("database", "point3d", Prefixed(8, Written(*point)), 1);
  KV::geom::Owned<IKVDb3DPolyline> line(new IKVDb3DPolyline());
  // Adds to the curve the entity already has, instead of setting a new one.
  line->GetGeCurve()->Add(KVGe3DPoint(5, 5, 5));
  line->Add(1, Line({{0, 0}, {1, 1}}));
  // Hands over a fresh tool path; the one written on its own below is a separate object.
  line->SetDb3DToolPath(ToolPath());
  line->GetAttribute()->Set("s", "k", "v");
  SaveWithDamage("database", "polyline3d", Prefixed(9, Written(*line)), 1);
  KV::geom::Owned<IKVDb3DBezier> chain(new IKVDb3DBezier());
  // Only this attached point is supplied; no points are added to the Bezier itself.
  chain->Add(2, new IKVGePoint(3, 4));
  chain->SetOutPrintDir(false);
  SaveWithDamage("database", "bezier3d", Prefixed(10, Written(*chain)), 1);
  KV::geom::Owned<IKVDb3DSurface> surface(new IKVDb3DSurface());
  KVGeTriangleGrid f{};
  f.pt[1] = KVGe3DPoint(1, 0, 0);
  f.pt[2] = KVGe3DPoint(0, 1, 0);
  surface->GetGeSurface()->Add(f);
  surface->GetGeSurface()->Add(f);
  SaveWithDamage("database", "surface", Prefixed(11, Written(*surface)), 1);
  KV::geom::Owned<IKVDb3DToolPath> path(ToolPath());
  SaveWithDamage("database", "toolpath", Prefixed(12, Written(*path)), 1);
}

// Every element class once, and functions of both kinds, one nested.
void FillGCode(IKVGeGCodeSet* set) {
  // Elements are added with AddGCode and functions with AddFun. The set is filled in place, so the
  // same content serves the entity and the bare set in GCodeSeeds.
  set->AddGCode(new IKVGCodeOutputIO());
  set->AddGCode(new IKVGCodeDelayTime());
  set->AddGCode(new IKVGCodeWaitForOver());
  auto* setting = new IKVGCodeSetting();
  setting->GetAttribute()->Set("Laser", "Power", "80");
  set->AddGCode(setting);
  auto* curve = new IKVGCodeCurve();
  curve->SetGeCurve(Line({{0, 0}, {4, 0}, {4, 4}}));
  set->AddGCode(curve);
  set->AddGCode(new IKVGCodeSpeed());
  set->AddGCode(new IKVGCodeSpeedCFG());
  auto* scan = new IKVGCodeScan();
  scan->SetScanPositionArray({KVScanPosition(3, 1.5)});
  set->AddGCode(scan);
  set->AddGCode(new IKVGCodePoint());
  auto* rot = new IKVGCodeRotPolyline();
  rot->SetGeCurve(Line({{0, 0}, {1, 1}}));
  rot->GetRotateAngleList()->Add(0.5);
  rot->GetRotateTypeList()->Add(1);
  set->AddGCode(rot);
  set->AddGCode(new IKVGCodeRunFun());
  auto* open = new IKVGCodeOpenExecTool();
  // The outer function has id 1 and the inner one 2, so the two levels can be told apart in the
  // record.
  open->SetFunID(1);
  auto* inner = new IKVGeGFun();
  inner->SetFunID(2);
  inner->GetGeCodeSet()->AddGCode(new IKVGCodeDelayTime());
  // The inner function goes into the set of the outer one, not into the set being filled; that
  // makes the nesting.
  open->GetGeCodeSet()->AddFun(inner);
  set->AddFun(open);
  set->AddFun(new IKVGCodeCloseExecTool());
}

void GCodeSeeds() {
  KV::geom::Owned<IKVDbGCode> g(new IKVDbGCode());
  // Fills the set that belongs to the entity, so the record holds the codes inside an entity's own
  // data.
  FillGCode(g->GetGeCodeSet());
  g->GetAttribute()->Set("s", "k", "v");
  SaveWithDamage("database", "gcode", Prefixed(13, Written(*g)), 1);
  IKVGeGCodeSet set;
  FillGCode(&set);
  // One more function, with nothing put in it, covers an empty function at the end of the set.
  set.AddFun(new IKVGeGFun());
  SaveWithDamage("database", "gcodeset", Prefixed(14, Written(set)), 1);
}

void FacetSeeds() {
  // Two facets, each a line with 3 followed by four lines of three numbers. The first uses CR LF
  // and whole numbers, the second bare LF with an exponent and signs.
  const std::string text =
      "3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0 0 1\r\n"
      "3\n1.5E0 2 -3\n4 5 6\n7 8 9\n0 0 -1\n";
  // Facet files have no leading selector byte, hence prefix 0: the damage may fall anywhere.
  SaveWithDamage("facet", "two", Bytes(text.begin(), text.end()), 0);
  // The grammar's corners: a start after a long line in pieces, given-back
  // signs, points and exponents, a following 'E', blanks, a missing number.
  const std::string odd = std::string(254, 'a') + "3\n+1 -.5e+1E 2e\t.3E+x\n3\r\n1e-2E\v-0 +. 7\r\r\n3\n1 2 3";
  // The 254 letters make the first 3 the 255th character of its line. The last facet breaks off
  // after three numbers.
  SaveWithDamage("facet", "grammar", Bytes(odd.begin(), odd.end()), 0);
}

void ResourceSeeds() {
  // Entry 15 is the last of the sixteen in a string block, and the gap before it makes a reader
  // step over unused entries.
  const Bytes strings = kvtest::StringBlockWith({{1, u"Open"}, {2, u"\u6253\u5f00"}, {15, u"Last"}});
  SaveWithDamage("restemplate", "strings", Prefixed(0, strings), 1);
  SaveWithDamage("restemplate", "dialog",
                 Prefixed(1, WriteDialogTemplate(kvtest::MakeDialog(false, u"Settings", u"OK"))), 1);
  // Shares the leading byte 1 with the plain dialog, as both menus share 2, so the reader has to
  // tell the two formats apart from the data. The empty title is a further case.
  SaveWithDamage("restemplate", "dialogex",
                 Prefixed(1, WriteDialogTemplate(kvtest::MakeDialog(true, u"", u"Close"))), 1);
  SaveWithDamage("restemplate", "menu", Prefixed(2, WriteMenuTemplate(kvtest::MakeMenu(false))), 1);
  SaveWithDamage("restemplate", "menuex", Prefixed(2, WriteMenuTemplate(kvtest::MakeMenu(true))), 1);

  const uint32_t rva = 0x3000;
  // These four bytes are 0x3000 in little-endian order, the same address the section is built for.
  // Change both together: the data offsets inside a resource section are relative to the image, so
  // a different base would make them point elsewhere. Prefix 4 keeps the address whole in the
  // damaged copies.
  Bytes section{0x00, 0x30, 0x00, 0x00};
  const Bytes body = BuildResourceSection(kvtest::SampleProgramResources(), rva);
  section.insert(section.end(), body.begin(), body.end());
  SaveWithDamage("ressection", "section", section, 4);

  SaveWithDamage("resmodule", "pe32", BuildPeFile(kvtest::SampleProgramResources(), false), 0);
  SaveWithDamage("resmodule", "pe32plus", BuildPeFile(kvtest::SampleProgramResources(), true), 0);
  // Built for address 0, unlike the section above.
  SaveWithDamage("resmodule", "elf64", kvtest::MakeElf(".kvrsrc", BuildResourceSection(kvtest::SampleProgramResources(), 0)), 0);
}

void IniSeeds() {
  // Besides plain pairs the text has a quoted value, a section that returns in other letter case
  // with a second Name, a line with an empty key and a line without an equals sign.
  const std::string text =
      "; settings\r\n[General]\r\nName = \"Part 7\"\r\nUnits=mm\r\n\r\n[tool]\r\nDiameter=3.175\r\n"
      "[GENERAL]\r\nName=second\r\n=empty key\r\nno equals sign\r\n";
  SaveWithDamage("inifile", "settings", Bytes(text.begin(), text.end()), 0);
  // Bare LF endings and no line end after the last value, so the last pair is closed by the end of
  // the data.
  const std::string lf = "[A]\nx=1\n[B]\ny=2";
  // Written without the cut and damaged copies.
  Save("inifile", "lf", Bytes(lf.begin(), lf.end()));
}

// Settings of the 2D engine as fuzz_barcode2d takes them, then the text.
void Barcode2DSeeds() {
  struct Seed {
    const char* name;
    int32_t type;
    uint8_t reverse;
    double height, module;
    int32_t quiet, mode, size, rows, cols, level;
    std::string text;
  };
  // Most rows change the engine type, mode or size; the last one uses level 7, where the others
  // stay within 0 to 3.
  const Seed seeds[] = {
      {"pdf417-text", 0, 0, 20.0, 0.33, 10, 0, 0, 3, 5, 0, "123456"},
      {"pdf417-numeric-reverse", 0, 1, 1.0, 0.33, 2, 2, 0, 6, 4, 2, "0123456789012345678901234567890123456789012345"},
      {"datamatrix-edifact", 1, 0, 20.0, 0.5, 10, 3, 0, 3, 5, 0, "ABCDEFG*+-abc"},
      {"datamatrix-144", 1, 1, 20.0, 0.25, 1, 1, 25, 3, 5, 0, std::string(300, 'x')},
      {"qr-kanji", 2, 0, 20.0, 0.33, 4, 3, 0, 3, 5, 1, "\x93\x5f\xe4\xaa"},
      {"qr-40h", 2, 1, 20.0, 0.1, 4, 2, 40, 3, 5, 3, "QR Code version 40"},
      {"qr-bad-level", 2, 0, 20.0, 0.33, 4, 0, 0, 3, 5, 7, "1"},
  };
  for (const Seed& s : seeds) {
    Bytes b;
    // Appends each field's bytes as they lie in memory. Copying field by field leaves out the
    // padding of Seed, which would otherwise shift the values.
    auto put = [&b](const void* p, size_t n) {
      const auto* bytes = static_cast<const uint8_t*>(p);
      b.insert(b.end(), bytes, bytes + n);
    };
    put(&s.type, 4);
    put(&s.reverse, 1);
    put(&s.height, 8);
    put(&s.module, 8);
    // The settings take 4 + 1 + 8 + 8 + 6 * 4 = 45 bytes, and the text fills the rest without a
    // length or terminator. The order must match what the fuzz target reads.
    for (const int32_t v : {s.quiet, s.mode, s.size, s.rows, s.cols, s.level}) put(&v, 4);
    put(s.text.data(), s.text.size());
    // With prefix 0 the settings are damaged too. The first seed has 45 + 6 = 51 bytes: its cut
    // copy keeps 25 and ends after quiet, and its bad copy changes bytes 17 to 20, the last four
    // of module.
    SaveWithDamage("barcode2d", s.name, b, 0);
  }
}

// Document files: empty, one point on a current layer, and curves with a
// group and array copies.
Bytes DocumentFile(IKVDocument& document) {
  // SaveDocument writes to a path, so the bytes go through a temporary file. The name is reused,
  // which works because each file is read back before the next save.
  const std::string path = kvfuzz::TempFolder() + "seed.kvp";
  document.SaveDocument(path.c_str());
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DocumentSeeds() {
  IKVDocument empty;
  // Prefix 2 keeps the first two bytes of the file whole in both damaged copies.
  SaveWithDamage("document", "empty", DocumentFile(empty), 2);
  IKVDocument drawing;
  IKVDatabase* database = drawing.GetDatabase();
  auto* layer = new IKVLayer;
  layer->PutLayerCode(7);
  database->GetLayerTable()->Add(layer);
  drawing.PutCurrentLayer(layer);
  auto* point = new IKVDbPoint;
  KVGePoint at(1.5, -2);
  point->SetGePoint(at);
  point->PutLayer(layer);
  database->GetShapeTable()->Add(point, true);
  // Saved while the drawing holds just the point. The same document then grows, so the "curves"
  // seed contains this point as well.
  SaveWithDamage("document", "point", DocumentFile(drawing), 2);
  auto* line = new IKVGePolyline;
  for (const KVGePoint& p : {KVGePoint(0, 0), KVGePoint(10, 0), KVGePoint(10, 5)}) line->Add(p);
  auto* curve = new IKVDbCurve;
  curve->SetGeCurve(line);
  curve->PutLayer(layer);
  // Array copies are switched on for this curve alone; the group's member keeps its defaults.
  curve->GetArrange()->SetIsEnabled(true);
  curve->GetArrange()->SetArrangeCfg(1, 5, 2, 0);
  auto* arc = new IKVGeCircArc;
  arc->SetCR(KVGePoint(3, 3), 2);
  auto* member = new IKVDbCurve;
  member->SetGeCurve(arc);
  member->PutLayer(layer);
  auto* group = new IKVDbGroup;
  group->SetRefDatabase(database);
  // The member enters the table with false and joins the group before the group itself is added
  // with true.
  group->Add(database->GetShapeTable()->Add(member, false));
  database->GetShapeTable()->Add(curve, true);
  database->GetShapeTable()->Add(group, true);
  SaveWithDamage("document", "curves", DocumentFile(drawing), 2);
}

}  // namespace

// Ignores its input; the seeds are made by main, which does not call it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  // Must come before the seed functions, since Save reads it. They can run in any order, as each
  // builds its own objects and shares only this folder.
  g_root = argv[1];
  GeometrySeeds();
  FoundationSeeds();
  DatabaseSeeds();
  Database3DSeeds();
  GCodeSeeds();
  FacetSeeds();
  ResourceSeeds();
  IniSeeds();
  Barcode2DSeeds();
  DocumentSeeds();
  return 0;
}
