object frmTableOfContents: TfrmTableOfContents
  Left = 250
  Top = 150
  Width = 360
  Height = 420
  Caption = 'Table Of Contents'
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Menu = MainMenu1
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object lstItems: TTreeView
    Align = alClient
    Images = ImageList1
    Indent = 19
    ReadOnly = True
    RightClickSelect = True
    HideSelection = False
    PopupMenu = PopupMenu1
    OnDblClick = lstItemsDblClick
  end
  object MainMenu1: TMainMenu
    object Item1: TMenuItem
      Caption = '&Item'
      object NewItemAtCurrentLevel1: TMenuItem
        Caption = 'Add New Group At Same Level'
        OnClick = NewItemAtCurrentLevel1Click
      end
      object AddNewGroupInCurrentGroup1: TMenuItem
        Caption = 'Add New Group In Selected Group'
        OnClick = AddNewGroupInCurrentGroup1Click
      end
      object NewItemAtSubLevel1: TMenuItem
        Caption = 'Add New Topic In Current Group'
        OnClick = NewItemAtSubLevel1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object DeleteTopicGroup1: TMenuItem
        Caption = '&Delete Topic/Group'
        OnClick = DeleteTopicGroup1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Properties1: TMenuItem
        Caption = '&Properties'
        OnClick = Properties1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Done1: TMenuItem
        Caption = 'Done'
        OnClick = Done1Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    object NewItemAtCurrentLevel2: TMenuItem
      Caption = 'Add New Group At Same Level'
      OnClick = NewItemAtCurrentLevel1Click
    end
    object AddNewGroupInCurrentGroup2: TMenuItem
      Caption = 'Add New Group In Selected Group'
      OnClick = AddNewGroupInCurrentGroup1Click
    end
    object NewItemAtSubLevel2: TMenuItem
      Caption = 'Add New Topic In Current Group'
      OnClick = NewItemAtSubLevel1Click
    end
    object N4: TMenuItem
      Caption = '-'
    end
    object DeleteTopicGroup2: TMenuItem
      Caption = '&Delete Topic/Group'
      OnClick = DeleteTopicGroup1Click
    end
    object N5: TMenuItem
      Caption = '-'
    end
    object Properties2: TMenuItem
      Caption = '&Properties'
      OnClick = Properties1Click
    end
  end
  object ImageList1: TImageList
  end
end
