"""The sound project as the catalogue build sees it: banks, the tree of folders and events in
each, and the names and identifiers that follow from it."""

import os
import uuid

import yaml

# Identifiers are derived from an event's path, so an event shared by several banks has one
# identifier, and a rebuild gives the same identifiers.
EVENT_NAMESPACE = uuid.UUID("6f1d2b4e-3c5a-4e7b-9a0c-2d8e4f6a1b3c")


class Node:
    def __init__(self, name, parent):
        self.unsanitized = name
        self.children = []
        self.parent = parent
        if parent is not None:
            parent.children.append(self)

    @property
    def name(self):
        return self.unsanitized.replace(" ", "_")

    def enum_name(self):
        if self.parent is None:
            return ""
        above = self.parent.enum_name()
        return (above + "." if above else "") + self.name

    def full_name(self):
        """The event's path in the project, with the gathered events back in their folder."""
        if self.parent is None or self.parent.parent is None:
            return ""
        if self.children:
            return self.parent.full_name() + self.name + "/"
        return "event:/" + self.parent.full_name() + self.name

    def bank(self):
        node = self
        while node.parent is not None and node.parent.parent is not None:
            node = node.parent
        return node


def bank_member(name):
    """The bank enumeration's member: blanks, dots and underscores dropped, the next letter raised."""
    out, raise_next = [], False
    for c in name.replace(" ", "_").replace(".", "_"):
        if c == "_":
            raise_next = True
            continue
        out.append(c.upper() if raise_next else c)
        raise_next = False
    return "".join(out)


def regroup(node):
    """Events that sit beside sub-folders move into a `_Misc_` folder after them."""
    if node.parent is not None:
        leaves = [c for c in node.children if not c.children]
        folders = [c for c in node.children if c.children]
        if leaves and folders:
            misc = Node("_Misc_", node)
            for leaf in leaves:
                Node(leaf.name, misc)
            node.children = [c for c in node.children if c not in leaves]
    for child in list(node.children):
        regroup(child)


def event_guid(node):
    path = node.full_name().replace("_Misc_/", "").lower()
    return str(uuid.uuid5(EVENT_NAMESPACE, path))


class Project:
    def __init__(self, content):
        folder = os.path.join(content, "sound")
        with open(os.path.join(folder, "events.yaml")) as f:
            events = yaml.safe_load(f)
        with open(os.path.join(folder, "banks.yaml")) as f:
            self.banks = yaml.safe_load(f)
        with open(os.path.join(folder, "parameters.yaml")) as f:
            self.parameters = yaml.safe_load(f)
        self.root = Node("Root", None)
        self.order = []  # (bank name, event name, project path) in listing order
        for bank, folders in events.items():
            bank_node = Node(bank, self.root)
            for path, names in folders.items():
                for event in names.split():
                    node = bank_node
                    for part in path.split("/") + [event]:
                        found = next((c for c in node.children if c.unsanitized == part), None)
                        node = found or Node(part, node)
                    self.order.append((bank, event, path + "/" + event))
        regroup(self.root)
        self.bus_ids = self.banks["buses"]
        self.main_bus = self.bus_ids["bus:/"]

    def bank_nodes(self):
        return self.root.children

    def enumerations(self, node=None):
        """Every key enumeration as (full name, [members], bank node), in catalogue order."""
        result = []

        def walk(n):
            if n.parent is self.root or any(c.children for c in n.children):
                for c in n.children:
                    walk(c)
            else:
                result.append((n.enum_name(), [c.name for c in n.children], n.bank()))

        for bank in self.bank_nodes():
            walk(bank)
        return result

    def events(self):
        """Every catalogue entry as (enumeration, member, guid, bank member, project path)."""
        out = []
        for full, members, bank in self.enumerations():
            enum_node = self.find(full)
            for leaf in enum_node.children:
                out.append((full, leaf.name, event_guid(leaf), bank_member(bank.unsanitized),
                            leaf.full_name().replace("_Misc_/", "")))
        return out

    def find(self, enum_name):
        node = self.root
        for part in enum_name.split("."):
            node = next(c for c in node.children if c.name == part)
        return node

    def event_parameters(self, bank, event):
        return self.parameters["events"].get(bank, {}).get(event, [])

    def range_of(self, name):
        return self.parameters["ranges"][name]

    def markers(self, bank, event):
        return self.parameters["markers"].get(bank + "/" + event, [])
