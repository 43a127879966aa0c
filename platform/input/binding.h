#pragma once
// Bindings connect an action to controls: a plain binding names one control path; a composite
// ("2DVector") reads a vector from parts up/down/left/right, each part one or more paths.
#include <string>
#include <vector>

#include "platform/input/control_path.h"

namespace engine::input {

// How a 2DVector composite turns its parts into a vector. Digital modes read every part as
// pressed or not; DigitalNormalized (the default) then scales diagonals to unit length.
enum class CompositeMode { DigitalNormalized, Digital, Analog };

enum class CompositePart { Up, Down, Left, Right };

struct BindingPart {
  std::string id;
  CompositePart part = CompositePart::Up;
  ControlPath path;
  std::string groups;  // as written, ';'-separated binding groups
};

struct Binding {
  std::string id;
  std::string name;            // empty except on composites
  std::string groups;          // as written
  std::optional<ControlPath> path;  // set on plain bindings
  std::string composite;       // "2DVector" on composites, empty on plain bindings
  CompositeMode mode = CompositeMode::DigitalNormalized;
  std::vector<BindingPart> parts;

  bool IsComposite() const { return !composite.empty(); }
};

// The binding groups of a ";"-separated group text; empty entries are kept, as written.
std::vector<std::string> SplitGroups(const std::string& groups);

}  // namespace engine::input
