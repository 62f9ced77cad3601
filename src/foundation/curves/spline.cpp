/*
 * Fits a smooth curve through points and evaluates it. Update stores the segment widths in h, then
 * solves one linear equation for each inner point to get a; Interpolate only reads the results.
 * The end entries of a stay 0, which makes the spline natural.
 */
#include "foundation/curves/spline.h"

#include "runtime/format.h"

namespace Extension {
namespace {

using Floats = std::vector<float>;

/// The Thomas algorithm over the indices 1 to `end`. The solution replaces `b`.
void SolveTridiag(Floats sub, Floats diag, const Floats& sup, Floats& b, int end) {
    // Clears the entry below the diagonal row by row, so that the last row can be solved alone and
    // the others upward from it.
    for (int i = 2; i <= end; ++i) {
        sub[i] /= diag[i - 1];
        diag[i] -= sub[i] * sup[i - 1];
        b[i] -= sub[i] * b[i - 1];
    }
    b[end] /= diag[end];
    for (int i = end - 1; i >= 1; --i) b[i] = (b[i] - sup[i] * b[i + 1]) / diag[i];
}

}

void Spline::Update(List<Point> newPoints) {
    const int count = newPoints.Count();
    if (count < 2) return Close();
    points = std::move(newPoints);
    points.First().key = 0;
    points.Last().key = 1;
    a.assign(count, 0);
    h.assign(count, 0);
    for (int i = 1; i < count; ++i) h[i] = points[i].key - points[i - 1].key;
    if (count == 2) return;

    Floats sub(count - 1), diag(count - 1), sup(count - 1);
    for (int i = 1; i < count - 1; ++i) {
        diag[i] = (h[i] + h[i + 1]) / 3;
        sup[i] = h[i + 1] / 6;
        sub[i] = h[i] / 6;
        // The change of slope at the point: values 0, 1, 1 at keys 0, 0.5, 1 give 0 / 0.5 - 1 /
        // 0.5 = -2.
        a[i] = (points[i + 1].value - points[i].value) / h[i + 1] - (points[i].value - points[i - 1].value) / h[i];
    }
    SolveTridiag(std::move(sub), std::move(diag), sup, a, count - 2);
}

void Spline::Close() {
    points.Clear();
    h.clear();
    a.clear();
}

float Spline::Interpolate(float t) const {
    if (!IsOpened()) return t;
    if (t == 0) return points.First().value;
    if (t == 1) return points.Last().value;
    // Written as a negation so that NaN throws too.
    if (!(t > 0 && t < 1)) throw ArgumentOutOfRangeException(Format("A spline has no segment at {0}.", t));

    int from = 0;
    for (int i = 1; i < Count(); ++i) {
        if (points[i].key < t && points[i].key > points[from].key) from = i;
    }
    const int to = from + 1;
    const float width = h[to];
    const float done = t - points[from].key;
    const float left = width - done;
    return (left * (points[from].value - done * (a[from] / 6) * (left + width)) +
            done * (points[to].value - left * (a[to] / 6) * (done + width))) /
           width;
}

std::string Spline::ToString() const { return Format("Spline:{{Count:{0}}}", Count()); }

}
