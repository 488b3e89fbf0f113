#!/usr/bin/env python3
"""Validates story folders against docs/schema: story.json, ui.json and every graph file.

Usage: validate_stories.py SCHEMA_DIR FOLDER...  A FOLDER without story.json stands for each
of its subfolders that has one. Exits 1 with one line per problem.
It first makes sure a misspelt key is refused, so a validator that checks nothing fails too.
"""
import json
import pathlib
import sys

import jsonschema


def main(schema_dir, folders):
    schemas = {}
    for name in ("story", "graph", "ui"):
        schema = json.loads((pathlib.Path(schema_dir) / f"{name}.schema.json").read_text(encoding="utf-8"))
        jsonschema.Draft7Validator.check_schema(schema)
        schemas[name] = jsonschema.Draft7Validator(schema)

    misspelt = {"fileName": "g", "dialogues": [{"name": "n", "type": "SingleChoice", "txt": "Hi"}]}
    if not list(schemas["graph"].iter_errors(misspelt)):
        print("the graph schema accepts a misspelt key")
        return 1

    stories = []
    for folder in map(pathlib.Path, folders):
        if (folder / "story.json").exists():
            stories.append(folder)
        else:
            stories += sorted(child for child in folder.iterdir() if (child / "story.json").exists())
    problems = 0
    for folder in stories:
        files = [("story.json", "story")]
        if (folder / "ui.json").exists():
            files.append(("ui.json", "ui"))
        files += [(str(g.relative_to(folder)), "graph") for g in sorted((folder / "graphs").glob("*.json"))]
        for relative, kind in files:
            document = json.loads((folder / relative).read_text(encoding="utf-8"))
            for error in schemas[kind].iter_errors(document):
                place = "/" + "/".join(str(step) for step in error.absolute_path)
                print(f"{folder / relative}: {place}: {error.message}")
                problems += 1
    print(f"{len(stories)} stories checked, {problems} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
