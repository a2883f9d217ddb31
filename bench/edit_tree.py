#!/usr/bin/env python3
"""Makes a new version of a tree in place, the same way every run, for the
comparison benchmarks (bench/diff-compare, bench/window-bench).
  bench/edit_tree.py DIR K
Of every K files in byte order the first is edited: a line inserted near
the top, the middle line replaced, the tenth line from the end deleted and
a comment appended. Of every 10 K, one more is removed and one added.
"""
import os
import sys


def main():
    root, every = sys.argv[1].encode(), int(sys.argv[2])
    files = []
    for folder, _, names in os.walk(root):
        files += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    files.sort()
    edited = removed = added = 0
    for k, name in enumerate(files):
        path = os.path.join(root, name)
        if k % (10 * every) == 5:
            os.remove(path)
            removed += 1
            continue
        if k % every != 0:
            continue
        lines = open(path, 'rb').read().split(b'\n')
        lines.insert(min(3, len(lines)), b'int benchmark_inserted_line;')
        lines[len(lines) // 2] = b'int benchmark_replaced_line; /* edited */'
        if len(lines) > 12:
            del lines[-10]
        lines.append(b'// appended by the benchmark')
        open(path, 'wb').write(b'\n'.join(lines))
        edited += 1
        if k % (10 * every) == 0:
            open(path + b'.new.c', 'wb').write(b'int added(void)\n{\n    return 1; /* new */\n}\n')
            added += 1
    print(f"{len(files)} files: {edited} edited, {removed} removed, {added} added")


if __name__ == "__main__":
    main()
