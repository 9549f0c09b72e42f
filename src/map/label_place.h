// Where the map's labels go: each is tried at places around its marker, then along its path and
// farther out, and takes the first place that meets nothing already on the picture (another
// label, a marker, a ring label, the rim's text). A label that had to move from beside its marker
// gets a leader line back to it; one with no free place is not drawn.
#pragma once

#include <optional>
#include <vector>

namespace orveltan {

// A rectangle of the picture, in pixels (y down).
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Meets(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Within(const Box& outer) const {
    return left >= outer.left && right <= outer.right && top >= outer.top && bottom <= outer.bottom;
  }
};

// A box of `halfSize` round a point.
Box BoxAround(double x, double y, double halfSize);

struct PlacedLabel {
  Box box;
  bool moved = false;               // away from its marker: a leader line runs to it
  double leaderX = 0, leaderY = 0;  // the leader's end on the box's edge (from the marker)
};

class LabelPlacer {
 public:
  // Labels lie wholly inside `bounds`.
  explicit LabelPlacer(const Box& bounds) : bounds_(bounds) {}
  // Something no label may cover.
  void Block(const Box& box) { taken_.push_back(box); }
  // Takes `box` when it is free; false when it meets something or leaves the bounds.
  bool Take(const Box& box) {
    if (!Free(box)) return false;
    taken_.push_back(box);
    return true;
  }
  // A place for a label of `width` x `height` whose marker stands at (x, y); (dx, dy) is the unit
  // direction of its path towards the marker, `reach` the path's length in pixels, and `right` says whether the label
  // reads best on the marker's right. The place is taken; none when every place meets something.
  std::optional<PlacedLabel> Place(double x, double y, double width, double height, double dx, double dy, double reach,
                                   bool right);

 private:
  bool Free(const Box& box) const;

  Box bounds_;
  std::vector<Box> taken_;
};

}  // namespace orveltan
