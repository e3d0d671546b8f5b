/*
 * Draws a grid of points whose texture coordinates equal their positions, and records it in a
 * display list kept in the shared storage. A later render with the same width and height replays
 * that list; another size deletes it and records a new one.
 */
#include "gpu/src/shapes/PointGrid.h"

#include "gpu/src/Gpu.h"

#include <GL/glew.h>

namespace velora
{
PointGrid::PointGrid(Gpu& gpu) : GpuProperty(gpu), veloraStorageProperty<PointGridStorage>(new PointGridStorage) {}

ErrorValue PointGrid::render(int width, int height, int step)
{
    try
    {
        // A step below 1 would never end the loops below.
        if (step < 1)
            throw ErrorValue("Invalid point grid step %d.", step);
        PointGridStorage* s = shape_storage();
        glPointSize(1.0f);
        if (s->created && s->gridSize == Tuple2<int>(width, height))
        {
            glCallList(s->displayList);
            return ErrorValue();
        }
        if (s->created)
        {
            glDeleteLists(s->displayList, 1);
            s->displayList = 0;
            s->created = false;
        }
        s->displayList = glGenLists(1);
        // Draws while recording, so the first call already shows the grid.
        glNewList(s->displayList, GL_COMPILE_AND_EXECUTE);
        glBegin(GL_POINTS);
        // Starts at 0 and stays below the size: width 5, height 2 and step 2 give points at x 0, 2
        // and 4 on row 0. A zero width or height gives none.
        for (int y = 0; y < height; y += step)
        {
            for (int x = 0; x < width; x += step)
            {
                glTexCoord2i(x, y);
                glVertex2i(x, y);
            }
        }
        glEnd();
        glEndList();
        Gpu::throwError();
        s->created = true;
        s->gridSize = Tuple2<int>(width, height);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error rendering texture point grid.");
    }
    return ErrorValue();
}
} // namespace velora
